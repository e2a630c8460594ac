// The format writers of the demo data generator.
