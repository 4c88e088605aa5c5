# Two entry points for a newcomer: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-test bench clean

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

clean:
	rm -rf build
