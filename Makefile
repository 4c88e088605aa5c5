# Two entry points for a newcomer: `make play` and `make test`.
JOBS ?= $(shell nproc)

# `make fuzz` builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS; findings
# land in build/fuzz/findings. Not part of `make test`.
FUZZ_SECONDS ?= 30

.PHONY: play test deps build-release build-test bench fuzz clean

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

play: build-release
	build/release/bin/kestrune $(ARGS)

test: build-test
	ctest --preset test -j $(JOBS)

bench: build-release
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	@mkdir -p build/fuzz/findings
	@for f in build/fuzz/bin/fuzz_*; do \
	  name=$$(basename $$f); echo "== $$name"; \
	  mkdir -p build/fuzz/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
	    -artifact_prefix=build/fuzz/findings/$$name- build/fuzz/corpus/$$name fuzz/seeds/$$name || exit 1; \
	done

clean:
	rm -rf build
