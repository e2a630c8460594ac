// The sound effect table, made from the rows of the sound ids.
#include "sound/sound_table.h"

namespace qm {

const SoundTableRow soundTable[kSoundCount] = {
#define QM_SOUND_TABLE_ROW(id, name, smoothing, silence) { name, smoothing, silence },
    QM_SOUND_ROWS(QM_SOUND_TABLE_ROW)
#undef QM_SOUND_TABLE_ROW
};

} // namespace qm
