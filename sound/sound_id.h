#pragma once
// The game's 76 sound effects, by name. Each row of the list below is one
// sound: its name in this program, its archive name without ".VOC", and how
// it is converted (the moving-average length, 0 and 1 meaning none, and the
// leading source samples forced to silence). The ids and the sound table
// (sound_table.h) are both made from this one list, so a sound's id is its
// row, and that row is also its mixer sample id for the whole run (the rows
// are registered in order into an empty mixer).

#include <cstdint>

// clang-format off
#define QM_SOUND_ROWS(ROW) \
    /*  id          archive   smoothing silence  row */ \
    ROW(ArrowFr,    "ARROWFR",   6,  0) /*  0 */ \
    ROW(ArrowHt,    "ARROWHT",   1,  0) /*  1 */ \
    ROW(Back1,      "BACK1",     1, 10) /*  2 */ \
    ROW(Bash,       "BASH",      4,  0) /*  3 */ \
    ROW(Birds,      "BIRDS",     2, 11) /*  4 */ \
    ROW(Birds2,     "BIRDS2",    2,  0) /*  5 */ \
    ROW(BodyFall,   "BODYFALL",  6,  0) /*  6 */ \
    ROW(Burst5,     "BURST5",    3,  0) /*  7 */ \
    ROW(Clank,      "CLANK",     1,  0) /*  8 */ \
    ROW(Clicks,     "CLICKS",    2, 10) /*  9 */ \
    ROW(CloseDoor,  "CLOSDOOR",  3,  2) /* 10 */ \
    ROW(DeepChoir,  "DEEPCHOI",  4,  0) /* 11 */ \
    ROW(DirtLeft,   "DIRTL",    10,  0) /* 12 */ \
    ROW(DirtRight,  "DIRTR",    10,  0) /* 13 */ \
    ROW(Drip1,      "DRIP1",    12,  0) /* 14 */ \
    ROW(Drip2,      "DRIP2",    10,  0) /* 15 */ \
    ROW(Drums,      "DRUMS",    12,  0) /* 16 */ \
    ROW(Eerie,      "EERIE",     3,  0) /* 17 */ \
    ROW(EHit,       "EHIT",      3,  0) /* 18 */ \
    ROW(Explode,    "EXPLODE",   4,  0) /* 19 */ \
    ROW(Fanfare1,   "FANFARE1",  1, 36) /* 20 */ \
    ROW(Fanfare2,   "FANFARE2",  6,  0) /* 21 */ \
    ROW(FDie,       "FDIE",      3,  0) /* 22 */ \
    ROW(FireDaemon, "FIREDAEM", 12,  0) /* 23 */ \
    ROW(Ghost,      "GHOST",    12,  0) /* 24 */ \
    ROW(Ghoul,      "GHOUL",    12,  0) /* 25 */ \
    ROW(Grind,      "GRIND",     8,  0) /* 26 */ \
    ROW(Growl,      "GROWL",     8,  0) /* 27 */ \
    ROW(Growl1,     "GROWL1",    8,  0) /* 28 */ \
    ROW(Growl2,     "GROWL2",   10, 12) /* 29 */ \
    ROW(Halt,       "HALT",      4,  0) /* 30 */ \
    ROW(Hellhound,  "HELLHOUN",  4,  0) /* 31 */ \
    ROW(HighChoir,  "HICHOIR",  10,  0) /* 32 */ \
    ROW(Homo,       "HOMO",      6,  0) /* 33 */ \
    ROW(HumEerie,   "HUMEERIE",  4,  0) /* 34 */ \
    ROW(IceGolem,   "ICEGOLEM",  8,  0) /* 35 */ \
    ROW(IronGolems, "IRONGOLS",  8,  0) /* 36 */ \
    ROW(Lich,       "LICH",     10, 10) /* 37 */ \
    ROW(LizardSt,   "LIZARDST",  4,  0) /* 38 */ \
    ROW(Lock,       "LOCK",      8,  0) /* 39 */ \
    ROW(MDie,       "MDIE",      4,  0) /* 40 */ \
    ROW(Medusa,     "MEDUSA",    4,  8) /* 41 */ \
    ROW(Minotaur,   "MINOTAUR",  6,  0) /* 42 */ \
    ROW(Monster,    "MONSTER",  12,  8) /* 43 */ \
    ROW(Moon,       "MOON",     12,  0) /* 44 */ \
    ROW(MudSte,     "MUDSTE",   10,  0) /* 45 */ \
    ROW(MudStep,    "MUDSTEP",  10,  0) /* 46 */ \
    ROW(NHit,       "NHIT",      2,  0) /* 47 */ \
    ROW(OpenAlt,    "OPENALT",   3,  0) /* 48 */ \
    ROW(OpenDoor,   "OPENDOOR",  1,  0) /* 49 */ \
    ROW(Orc,        "ORC",       3,  8) /* 50 */ \
    ROW(Portcullis, "PORTC",     1,  0) /* 51 */ \
    ROW(Rats,       "RATS",      4,  0) /* 52 */ \
    ROW(Scream1,    "SCREAM1",   1,  0) /* 53 */ \
    ROW(Scream2,    "SCREAM2",   3,  0) /* 54 */ \
    ROW(Skeleton,   "SKELETON",  8,  8) /* 55 */ \
    ROW(SlowBall,   "SLOWBALL",  6,  0) /* 56 */ \
    ROW(Snarl2,     "SNARL2",    1,  0) /* 57 */ \
    ROW(SnowLeft,   "SNOWL",    10,  0) /* 58 */ \
    ROW(SnowRight,  "SNOWR",    10,  0) /* 59 */ \
    ROW(Splash,     "SPLASH",    1,  0) /* 60 */ \
    ROW(Squish1,    "SQUISH1",   4,  0) /* 61 */ \
    ROW(StoneGolem, "STONEGOL",  4,  0) /* 62 */ \
    ROW(StopThief,  "STPTHIEF",  4,  0) /* 63 */ \
    ROW(Swimming,   "SWIMMING",  1,  0) /* 64 */ \
    ROW(Swish,      "SWISH",     6,  0) /* 65 */ \
    ROW(Thunder,    "THUNDER",   4,  0) /* 66 */ \
    ROW(Troll,      "TROLL",     3,  0) /* 67 */ \
    ROW(UHit,       "UHIT",      1,  0) /* 68 */ \
    ROW(Umph,       "UMPH",      6,  0) /* 69 */ \
    ROW(Vampire,    "VAMPIRE",   4,  8) /* 70 */ \
    ROW(Whine,      "WHINE",     1,  0) /* 71 */ \
    ROW(Wind,       "WIND",      1,  0) /* 72 */ \
    ROW(Wolf,       "WOLF",      4,  2) /* 73 */ \
    ROW(Wraith,     "WRAITH",    4,  4) /* 74 */ \
    ROW(Zombie,     "ZOMBIE",   10,  0) /* 75 */
// clang-format on

namespace qm {

enum class SoundId : uint8_t {
#define QM_SOUND_ID(id, name, smoothing, silence) id,
    QM_SOUND_ROWS(QM_SOUND_ID)
#undef QM_SOUND_ID
};

#define QM_SOUND_ONE(id, name, smoothing, silence) +1
inline constexpr uint32_t kSoundCount = 0 QM_SOUND_ROWS(QM_SOUND_ONE);
#undef QM_SOUND_ONE

// The table row of a sound.
constexpr uint32_t rowOf(SoundId sound) { return static_cast<uint32_t>(sound); }

} // namespace qm
