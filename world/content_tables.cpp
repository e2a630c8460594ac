/*
 * Holds fixed content as constant tables, with no logic of its own: sprites, creatures, spells and
 * item names. Spells point into the sprite table by id, so Fireball's 81 and 79 lead to FX_FB.CFA
 * in flight and EXP_FB.CFA on impact, and renumbering those sprites means changing the spells too.
 * A sprite's id is not always its row: rows 46 to 50 hold ids 48, 49, 50, 46 and 47. Spells with a
 * nonzero world value have zeros for both sprites, and since 0 is also BARTEND.DFA's id, that zero
 * alone does not mean "no sprite".
 */
#include "world/content_tables.h"

namespace qm {

// clang-format off
const SpriteKind spriteKindTable[kSpriteKindRows] = {
    // id  file              scale period light
    {  0, "BARTEND.DFA",    140, 1000,  0 }, // row 0
    {  1, "BEG#1.DFA",      130, 1600,  0 }, // row 1
    {  2, "BRAZIER.DFA",    150,  700, 75 }, // row 2
    {  3, "CANDLE.DFA",     120, 2000, 25 }, // row 3
    {  4, "CHAOS1.DFA",     120, 1200,  0 }, // row 4
    {  5, "CHAOS2.DFA",     120, 1200,  0 }, // row 5
    {  6, "CHAOS3.DFA",     120, 1200,  0 }, // row 6
    {  7, "CRYSBALL.DFA",   120, 1000,  0 }, // row 7
    {  8, "CRYSTAFF.DFA",   140, 1000,  0 }, // row 8
    {  9, "DALTAR1.DFA",    160,  800, 60 }, // row 9
    { 10, "DRAGON.DFA",     140, 2000,  0 }, // row 10
    { 11, "FIRE.DFA",       120,  600, 40 }, // row 11
    { 12, "FIREGEM.DFA",    160,  800,  0 }, // row 12
    { 13, "FIREMN.DFA",     160, 2000,  0 }, // row 13
    { 14, "FIREPIT1.DFA",   160,  700, 80 }, // row 14
    { 15, "FIREPIT2.DFA",   180, 2100, 70 }, // row 15
    { 16, "FISHBOWL.DFA",   140, 2000,  0 }, // row 16
    { 17, "GUARD01.DFA",    225, 2000,  0 }, // row 17
    { 18, "GUARD02.DFA",    210, 2000,  0 }, // row 18
    { 19, "GUARD03.DFA",    210, 2000,  0 }, // row 19
    { 20, "GUARD04.DFA",    210, 2000,  0 }, // row 20
    { 21, "GUARD05.DFA",    210, 2000,  0 }, // row 21
    { 22, "GUARD06.DFA",    210,  600,  0 }, // row 22
    { 23, "GUARD1.DFA",     160, 2000,  0 }, // row 23
    { 24, "GUARD1M.DFA",    160, 2000,  0 }, // row 24
    { 25, "GUARD2.DFA",     160, 2000,  0 }, // row 25
    { 26, "GUARD2M.DFA",    160, 2000,  0 }, // row 26
    { 27, "GUARD3.DFA",     160, 2000,  0 }, // row 27
    { 28, "GUARD3M.DFA",    160, 2000,  0 }, // row 28
    { 29, "GUARD6.DFA",     210,  600,  0 }, // row 29
    { 30, "HOKER1.DFA",     160, 1200,  0 }, // row 30
    { 31, "HOKER2.DFA",     166, 1200,  0 }, // row 31
    { 32, "HOKER3.DFA",     166, 1200,  0 }, // row 32
    { 33, "SLAVE.DFA",      166, 1200,  0 }, // row 33
    { 34, "JSTER1.DFA",     140, 1800,  0 }, // row 34
    { 35, "MAN01.DFA",      180, 3600,  0 }, // row 35
    { 36, "MAN02.DFA",      190, 3800,  0 }, // row 36
    { 37, "MAN03.DFA",      180, 4000,  0 }, // row 37
    { 38, "MAN04.DFA",      200, 3200,  0 }, // row 38
    { 39, "MERCH1.DFA",     150, 2000,  0 }, // row 39
    { 40, "MERCH2.DFA",     150, 2000,  0 }, // row 40
    { 41, "MOON01.DFA",     120, 2000,  0 }, // row 41
    { 42, "MOON02.DFA",     120, 2000,  0 }, // row 42
    { 43, "MUSIC1.DFA",     135, 2000,  0 }, // row 43
    { 44, "MUSIC2.DFA",     135, 2000,  0 }, // row 44
    { 45, "NDLAMP.DFA",     170,  500, 70 }, // row 45
    { 48, "NFOUNT1D.DFA",   160,  600,  0 }, // row 46
    { 49, "NFOUNT1M.DFA",   160,  600,  0 }, // row 47
    { 50, "NFOUNT1T.DFA",   160,  600,  0 }, // row 48
    { 46, "NLAMP1.DFA",     144,  500, 80 }, // row 49
    { 47, "SLAMP1.DFA",     144,  600, 80 }, // row 50
    { 51, "PREST1.DFA",     170, 2000,  0 }, // row 51
    { 52, "PREST2.DFA",     170, 2000,  0 }, // row 52
    { 53, "PUDD.DFA",       120, 2000,  0 }, // row 53
    { 54, "RAT1.DFA",       120, 3500,  0 }, // row 54
    { 55, "SHADY1.DFA",     160, 2000,  0 }, // row 55
    { 56, "SKULCNDL.DFA",   120,  600, 25 }, // row 56
    { 57, "SMITH.DFA",      225,  900, 70 }, // row 57
    { 58, "SNAKTM.DFA",     150, 2000,  0 }, // row 58
    { 59, "TORCHPST.DFA",   140,  500, 80 }, // row 59
    { 60, "VENDER.DFA",     150, 1600,  0 }, // row 60
    { 61, "VOLCAN1.DFA",    180, 2000,  0 }, // row 61
    { 62, "VOLCANO1.DFA",   220, 1800,  0 }, // row 62
    { 63, "VOLCANO2.DFA",   160, 1800,  0 }, // row 63
    { 64, "WCOLUMN1.DFA",   100,  800,  0 }, // row 64
    { 65, "WCOLUMN2.DFA",   100,  800,  0 }, // row 65
    { 66, "WIZZ1.DFA",      160, 2500,  0 }, // row 66
    { 67, "WOMAN01.DFA",    170, 2800,  0 }, // row 67
    { 68, "WOMAN02.DFA",    180, 2400,  0 }, // row 68
    { 69, "WOMAN03.DFA",    170, 2400,  0 }, // row 69
    { 70, "WOMAN04.DFA",    180, 2400,  0 }, // row 70
    { 71, "WSEAWEED.DFA",   150, 1200,  0 }, // row 71
    { 72, "WSTATUE1.DFA",   190,  800,  0 }, // row 72
    { 73, "WSTATUE2.DFA",   160,  800,  0 }, // row 73
    { 74, "BLOOD.CFA",      640,  600,  0 }, // row 74
    { 75, "EXP_AB.CFA",     320, 1400, 80 }, // row 75
    { 76, "EXP_AD.CFA",     320, 1400, 60 }, // row 76
    { 77, "FX_AB.CFA",      640,  600, 60 }, // row 77
    { 78, "FX_AD.CFA",      640,  400, 40 }, // row 78
    { 79, "EXP_FB.CFA",     320, 1200, 80 }, // row 79
    { 80, "EXP_FD.CFA",     320,  900, 60 }, // row 80
    { 81, "FX_FB.CFA",      640,  600, 40 }, // row 81
    { 82, "FX_FD.CFA",      640,  400, 20 }, // row 82
    { 83, "EXP_GB.CFA",     320,  800, 80 }, // row 83
    { 84, "EXP_GD.CFA",     320,  800, 60 }, // row 84
    { 85, "FX_GB.CFA",      640,  600, 60 }, // row 85
    { 86, "FX_GD.CFA",      640,  400, 40 }, // row 86
    { 87, "EXP_IB.CFA",     320, 1200, 80 }, // row 87
    { 88, "EXP_ID.CFA",     320, 1000, 60 }, // row 88
    { 89, "FX_IB.CFA",      640,  600, 60 }, // row 89
    { 90, "FX_ID.CFA",      640,  400, 40 }, // row 90
    { 91, "EXP_MB.CFA",     320, 1400, 80 }, // row 91
    { 92, "EXP_MD.CFA",     320,  900, 60 }, // row 92
    { 93, "FX_MB.CFA",      640,  600, 60 }, // row 93
    { 94, "FX_MD.CFA",      640,  400, 40 }, // row 94
    { 95, "EXP_EB.CFA",     320, 1400, 80 }, // row 95
    { 96, "EXP_ED.CFA",     320,  900, 60 }, // row 96
    { 97, "FX_EB.CFA",      640,  600, 60 }, // row 97
    { 98, "FX_ED.CFA",      640,  400, 40 }, // row 98
};

// A row carries no id, so its position is its kind number, and inserting or sorting rows renumbers
// those after it. The array size is fixed: a surplus row fails to compile, but a missing one
// leaves a zeroed entry at the end. Each of the three groups holds six values, and offsets may be
// negative, as low as -27, so their type must be signed. The prefix can differ from the shown
// name: PAT is the Minotaur. HOUND, SWOLF0 and WOLF0 repeat the same three groups, so a change
// meant for all of them has to be made three times.
const CreatureKind creatureTable[kCreatureKindRows] = {
    // prefix   name          flags  anchors                           offsets                           scales                    growl
    { "DEAMON",  "Daemon",        0, {  52,  64,  90,  82,  34,  30 }, {  -6,   0,   8,   8, -27,   0 }, { 185, 185, 185, 185, 170, 185 }, SoundId::FireDaemon }, // kind 0
    { "GHOST",   "Ghost",         1, {  56,  20,  13,  40,  16,  22 }, {   0,   1,   6,   4,  -2,   2 }, { 200, 200, 200, 200, 200, 200 }, SoundId::Ghost      }, // kind 1
    { "GHOUL",   "Ghoul",         0, {  54,  32,  38,  35,  28,  37 }, {   0,   0,   0,   0,   0,   0 }, { 140, 140, 140, 140, 140, 140 }, SoundId::Ghoul      }, // kind 2
    { "GOBLIN",  "Goblin",        0, {  64,  40,  16,  18,  26,  82 }, {   0,   0,   0,   0,   0,   0 }, { 150, 165, 163, 150, 165, 150 }, SoundId::Lich       }, // kind 3
    { "GUARD0",  "Guard",         0, {  30,  32,  42,  39,  26, 110 }, {  -2,   6,   6,   5,   4,   0 }, { 210, 210, 210, 210, 210, 210 }, SoundId::Halt       }, // kind 4
    { "HOM",     "Homonculous",   0, {  84,  80,  48,  60,  74,  78 }, {  10,  14,  14,  29,  16,   0 }, { 160, 160, 160, 160, 160, 160 }, SoundId::Homo       }, // kind 5
    { "HOUND",   "Hellhound",     0, {  29,  60,  80,  70,  29,  55 }, {   0,   0,   0,   0,   0,   0 }, { 190, 190, 180, 180, 180, 190 }, SoundId::Wolf       }, // kind 6
    { "ICE",     "Ice Golem",     0, {  59,  38,  45,  46,  32,  59 }, {   0,   0,   0,   0,   0,   0 }, { 160, 160, 160, 160, 160, 160 }, SoundId::IceGolem   }, // kind 7
    { "IRON",    "Iron Golem",    0, {  76,  70,  72,  60,  55,  64 }, {   6,   0,   2,   1,   2,   0 }, { 180, 180, 180, 180, 180, 180 }, SoundId::IronGolems }, // kind 8
    { "LICH",    "Lich",          0, {  78,  58,  56,  37,  26,  40 }, {   0,   0,   0,   0,   0,   0 }, { 200, 190, 190, 190, 190, 200 }, SoundId::Growl      }, // kind 9
    { "LIZARD",  "Lizardman",     0, {  48,  60,  80,  80,  54,  56 }, {   0,   0,   0,   0, -10,   0 }, { 200, 200, 190, 190, 200, 200 }, SoundId::Monster    }, // kind 10
    { "MEDUSA",  "Medusa",        0, {  46,  84, 116, 110,  60,  50 }, {   0,   8,  15,   9,   0,   0 }, { 180, 180, 160, 150, 140, 180 }, SoundId::Skeleton   }, // kind 11
    { "ORC",     "Orc",           0, {  35,  36,  43,  55,  33,  41 }, {   0,   0,   0,   0,   0,   0 }, { 180, 180, 180, 180, 180, 180 }, SoundId::Orc        }, // kind 12
    { "PAT",     "Minotaur",      0, {  72,  54,  38,  38,  27,  50 }, {   0,   0,   0,   0,   0,   0 }, { 180, 180, 180, 180, 180, 180 }, SoundId::Minotaur   }, // kind 13
    { "RAT",     "Rat",           0, {  14,  34,  52,  42,  18,  36 }, {   0,   0,   0,   0,   0,   0 }, { 120, 120, 120, 120, 120, 120 }, SoundId::Rats       }, // kind 14
    { "SKELE",   "Skeleton",      0, {  37,  31,  27,  28,  26,  26 }, {   0,   0,   0,   0,   0,   0 }, { 190, 190, 190, 190, 190, 190 }, SoundId::Medusa     }, // kind 15
    { "SPIDER",  "Giant Spider",  0, {  57,  61,  62,  55,  55,  39 }, {   0,   0,   0,   0,   0,   0 }, { 190, 190, 210, 190, 190, 190 }, SoundId::Squish1    }, // kind 16
    { "STONE",   "Stone Golem",   0, {  40,  36,  41,  40,  26,  40 }, {   0,   0,   0,   0,   0,   0 }, { 205, 215, 195, 190, 185, 190 }, SoundId::StoneGolem }, // kind 17
    { "SWOLF0",  "Snow Wolf",     0, {  29,  60,  80,  70,  29,  55 }, {   0,   0,   0,   0,   0,   0 }, { 190, 190, 180, 180, 180, 190 }, SoundId::Wolf       }, // kind 18
    { "DRASK0",  "Velko Drask",   0, {  45,  43,  44,  35,  52,  32 }, {  -8,   0,   0,   0,   0,   0 }, { 200, 200, 200, 213, 216, 200 }, SoundId::DirtLeft   }, // kind 19
    { "TROLL",   "Troll",         0, {  66,  61,  45,  52,  51,  56 }, {   0,   0,   2,   6,   6,   0 }, { 160, 160, 160, 160, 160, 160 }, SoundId::Troll      }, // kind 20
    { "VAMPIRE", "Vampire",       0, {  42,  44,  46,  37,  25,  46 }, {  -8,   0,   0,   0,   0,   0 }, { 200, 200, 200, 213, 216, 200 }, SoundId::Vampire    }, // kind 21
    { "WOLF0",   "Wolf",          0, {  29,  60,  80,  70,  29,  55 }, {   0,   0,   0,   0,   0,   0 }, { 190, 190, 180, 180, 180, 190 }, SoundId::Wolf       }, // kind 22
    { "WRAITH",  "Wraith",        1, {  37,  31,  37,  31,  25,  34 }, {   0,   2,   4,   4,   2,   0 }, { 200, 200, 200, 200, 200, 200 }, SoundId::Wraith     }, // kind 23
    { "ZOMBIE",  "Zombie",        0, {  56,  23,  25,  41,  17,  40 }, {   0,   0,   0,   0,   0,   0 }, { 185, 172, 172, 180, 185, 190 }, SoundId::Zombie     }, // kind 24
};
// clang-format on

// clang-format off
const Spell spellTable[kSpellCount] = {
    // name           cast flight explosion impact              world
    { "Blind",          6,   85,    83, SoundId::Explode,  0 },
    { "Choke",          6,   86,    84, SoundId::Burst5,   0 },
    { "Darkness",       0,    0,     0, {},                1 },
    { "Fire Dart",      2,   82,    80, SoundId::Burst5,   0 },
    { "Fireball",       2,   81,    79, SoundId::Explode,  0 },
    { "Fog",            0,    0,     0, {},                3 },
    { "Force Blast",    4,   93,    91, SoundId::Explode,  0 },
    { "Force Bolt",     4,   94,    92, SoundId::Burst5,   0 },
    { "Fresh Air",      0,    0,     0, {},                4 },
    { "Ice Bolt",       3,   90,    88, SoundId::Burst5,   0 },
    { "Iceball",        3,   89,    87, SoundId::Explode,  0 },
    { "Light",          0,    0,     0, {},                2 },
    { "Poisonbloom",    1,   77,    75, SoundId::Explode,  0 },
    { "Poisonbolt",     1,   78,    76, SoundId::Burst5,   0 },
    { "Shockball",      5,   97,    95, SoundId::Thunder,  0 },
    { "Spark Bolt",     5,   98,    96, SoundId::Burst5,   0 },
};
// clang-format on

const char* const itemTexts[kItemCount] = { "Mark of Dolvane", "Necrophile's Amulet" };

} // namespace qm
