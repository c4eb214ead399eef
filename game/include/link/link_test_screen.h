// The link test screen: a debugging screen no menu reaches. It opens the
// cable link and shows the link's status, state, queues, player records and
// the checksums of received test blocks as hexadecimal digits on one
// background layer.
//   A       advance the link state      B       send a 0x2004-byte test block
//   L       fade the screen to black    Start   suppress link error messages
//   R       save the game               Select  start the close barrier
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define LINK_TEST_BLOCK_SIZE 0x2004
// The font: one 4bpp tile for each ASCII character from space to '~'.
#define LINK_TEST_FONT_CHARS 95
#define LINK_TEST_FONT_GFX_SIZE (LINK_TEST_FONT_CHARS * 32)
PC_ASSET_EXTERN(u8, gLinkTestFontGfx, LINK_TEST_FONT_GFX_SIZE);
PC_ASSET_EXTERN(u16, gLinkTestFontPal, 16);

void LinkTestScreen(void);
void CB2_LinkTest(void);
void Task_PrintTestData(u8 taskId);
void LinkTestProcessKeyInput(void);
void TestBlockTransfer(void);
// The 16-bit sum of the block's halfwords (an odd last byte is left out).
u16 LinkTestCalcBlockChecksum(const void *block, u16 size);

// Printing into the screen's tilemap, one tile a character at tile (x, y);
// places off the 32 x 32 map and characters outside the font print nothing.
void LinkTest_PrintChar(char c, u8 x, u8 y);
void LinkTest_PrintNumChar(u8 digit, u8 x, u8 y);
void LinkTest_PrintHex(u32 value, u8 x, u8 y, u8 digits);
void LinkTest_PrintString(const char *s, u8 x, u8 y);

// When set, each frame of the screen stores the frame counter as the seed
// and the link status as the flags of the link's debug values.
extern bool8 gLinkTestDebugValuesEnabled;
// Each player's checksum of the last complete round of test blocks.
extern u16 gLinkTestBlockChecksums[4];
// The tile of the screen's map at (x, y), for tests.
u16 LinkTestTileAt(u8 x, u8 y);
