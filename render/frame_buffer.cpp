// The frame buffer.
