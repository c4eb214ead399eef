// The development cartridge's content: a small world of our own, written for
// this project, installed into the game's asset objects in this process by the
// modules below. The generator (orvane_devcart) calls every installer, then
// writes what they installed out as a cartridge image with its manifest.
//
// Each installer fills asset objects as the game reads them, with image
// addresses (PcAddrOf) wherever game data points at game data or at a
// registered entry, and byte code built with the game's own assemblers.
#pragma once

enum DevcartEdition
{
    DEVCART_KESTREL = 1,
    DEVCART_LINNET = 2,
};

// Fonts, window frames, the text box and menus, the title screen, the main
// menu, the new-game scene, the naming screen, the start menu and the save
// dialog.
void DevcartInstallFrontend(int edition);
// The region: tilesets, map layouts and headers, events and scripts, warps,
// connections, the heal location, the item table, the shop, the PC, wild
// encounters, the trainer on the route and the first creature's gift.
void DevcartInstallWorld(int edition);
// Creatures, moves, the type chart and the number tables, battle and AI
// scripts, battle texts and graphics, trainer pictures, move animations, and
// the screens a battle opens (bag, party, summary, index).
void DevcartInstallBattle(int edition);
// The PC's menus, the creature storage's screen and the item PC's texts.
void DevcartInstallPc(int edition);
// The party menu's background, slot boxes, windows and texts.
void DevcartInstallPartyMenu(int edition);
// The summary screen's layers, pages, windows and texts.
void DevcartInstallSummary(int edition);

// The link-up's records and block sizes and the link battle's closing
// script (after the battle content, whose scripts it completes).
void DevcartInstallLink(int edition);

// Everything, in the order the generator installs it.
inline void DevcartInstallAll(int edition)
{
    DevcartInstallFrontend(edition);
    DevcartInstallBattle(edition);
    DevcartInstallWorld(edition);
    DevcartInstallPc(edition);
    DevcartInstallPartyMenu(edition);
    DevcartInstallSummary(edition);
    DevcartInstallLink(edition);
}
