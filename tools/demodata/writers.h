#pragma once
// The writers of the game's formats, for tests that need exact fixtures and
// for the demo data generator. Each returns the file's bytes; writeBytes
// (bytes.h) puts them on disk.

#include "tools/demodata/archive_writer.h"
#include "tools/demodata/bytes.h"
#include "tools/demodata/cfa_writer.h"
#include "tools/demodata/dfa_cif_writer.h"
#include "tools/demodata/inf_writer.h"
#include "tools/demodata/mif_writer.h"
#include "tools/demodata/picture_writers.h"
#include "tools/demodata/rle.h"
#include "tools/demodata/voc_writer.h"
