// The development cartridge's battle content: its parts in the order they
// build on each other.
#include "battle_content.h"
#include "devcart.h"

void DevcartInstallBattle(int edition)
{
    using namespace devcart_battle;
    InstallCreatures(edition);
    InstallMoves();
    InstallTables();
    InstallTexts();
    InstallScripts();
    InstallAi();
    InstallPictures(edition);
    InstallInterface();
    InstallAnimations();
    InstallTrainers(edition);
    InstallScreens();
    InstallIndex();
}
