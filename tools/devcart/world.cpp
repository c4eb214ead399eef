// The development cartridge's world content: the region (a town with a
// rest house, a shop, a house with the PC and the player's home, and a
// route with tall grass, a trainer, a sign and passing clouds), installed
// by the modules of world_content.h in the order their data depend on.
#include "devcart.h"
#include "world_content.h"

void DevcartInstallWorld(int edition)
{
    using namespace devcart_world;
    InstallItems();
    InstallTileset();
    InstallScripts(edition);   // before the maps: their events name the scripts
    InstallDoors();
    InstallMaps(edition);
    InstallPeople();
    InstallEncounters(edition);
    InstallShop();
    InstallTmCase();
    InstallBerryPouch();
    InstallWeather();
}
