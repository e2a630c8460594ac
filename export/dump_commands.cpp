#include "export/dump_commands.h"

namespace qm {

// The dumps need the writers and decoders; until they are part of the program
// the commands do nothing.
void runDumpCommand(int32_t) { }

} // namespace qm
