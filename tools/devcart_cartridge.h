// The development cartridge's generator: turns the asset objects the
// content filled in this process into a cartridge image for a game library.
// Objects are matched by name; address words are translated from this
// process's image addresses into cartridge addresses of the place they name,
// reference words become ref lines naming the registered entry that holds
// their address. The words the library does not declare, where the content
// stored an address all the same (byte code operands, a background event's
// script), come from the comparison with the twin (devcart_twin.h).
#pragma once
#include <string>

#include "asset_objects.h"
#include "cartridge_image.h"
#include "devcart_twin.h"

// This process's own asset objects and registered entries, read from its
// program file. False with a message when the file cannot be read.
bool DevcartReadSelf(AssetLibrary *self, std::string *error);

// Builds the cartridge for `library` from the objects of `self` as they lie
// in this process's image (at `image`, PcImageStart() for the real one).
// Each word of `found` not declared by the library becomes an address word
// when it names a place in an asset object, else a reference word when it
// names a registered entry. False with one clear line when content fills an
// object the library does not have, fills more of one than the library
// holds, or keeps an address or a reference that names nothing the
// cartridge can carry.
bool DevcartBuildCartridge(const AssetLibrary &library, const AssetLibrary &self, const u8 *image,
                           const DevcartTwinWords &found, const std::string &edition, Cartridge *out,
                           std::string *error);
