/*
 * Numbers the menu's items, so that the code that fills the menu and the code that reacts to it
 * agree: Program::start() hands the mainMenu() entries to the window and sets check marks by these
 * ids.
 */
#pragma once
// The main window's menu and the ids of its commands.

#include "platform/main_window.h"

#include <cstdint>
#include <span>

namespace qm {

// The values are neither in order nor without gaps, as recording (32780) stands before saving
// (32775), so a new id has to be compared with the whole list.
enum MenuCommand : int32_t {
    CommandExit = 105,
    CommandScreenShot = 32771,
    CommandOpenDataFolder = 32772,
    CommandChooseOutputFolder = 32773,
    CommandBrowseArchive = 32774,
    CommandRecord = 32780,
    CommandStopRecording = 32781,
    CommandSaveGame = 32775,
    CommandLoadGame = 32776,
    CommandShowFps = 32800,
    CommandIlluminate = 32801,
    CommandWindow320 = 32810,
    CommandWindow640 = 32811,
    CommandWindow960 = 32812,
    CommandRender320 = 32820,
    CommandRender640 = 32821,
    CommandRender960 = 32822,
    CommandRender1280 = 32823,
    CommandRender1600 = 32824,
    CommandRender1920 = 32825,
    CommandRender2240 = 32826,
    CommandRender2560 = 32827,
    CommandFastBlit = 32830,
    CommandSmoothBlit = 32831,
    CommandFullScreen = 32840,
    CommandScaleStretch = 32841,
    CommandScaleAspect = 32842,
    CommandScaleInteger = 32843,
    CommandControls = 32850,
    CommandAbout = 32851,
    CommandDumpAll = 32909,
};

std::span<const MenuEntry> mainMenu();

} // namespace qm
