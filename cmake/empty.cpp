// Placeholder so a layer without sources yet still forms a library.
