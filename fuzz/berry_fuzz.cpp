// Fuzz target for a received berry block: the input is the block as a gift
// hands it over, of any length. A block shorter than its size is refused and
// the saved record berry keeps its bytes; an accepted one lands byte for byte
// with a checksum that holds, the berry read back is the saved one exactly
// when it is valid (else the built-in one), and its name and description
// lines read only inside what their addresses name.
#include <cstring>

#include "fuzz_common.h"
#include "gfx/string_util.h"
#include "item/berry.h"
#include "system/save_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    gSaveBlock1Ptr = &gSaveBlock1;
    memset(gBerries, 0, sizeof(gBerries));
    Berry &builtIn = gBerries[RECORD_BERRY_TYPE - 1];
    memset(builtIn.name, 0xBB, sizeof(builtIn.name));
    builtIn.stageDuration = 1;
    builtIn.maxYield = 1;
    ClearEnigmaBerries();
    EnigmaBerry *saved = &gSaveBlock1Ptr->enigmaBerry;
    const EnigmaBerry before = *saved;

    bool8 accepted = SetEnigmaBerry(data, (u32)size);
    if (size < BERRY_BLOCK_SIZE)
    {
        FuzzRequire(!accepted, "a short block is accepted");
        FuzzRequire(memcmp(saved, &before, sizeof(before)) == 0, "a refused block changed the saved berry");
    }
    else
    {
        FuzzRequire(accepted, "a whole block is refused");
        FuzzRequire(memcmp(&saved->berry, data, sizeof(saved->berry)) == 0, "the record is not the block's");
        FuzzRequire(memcmp(saved->itemEffect, data + BERRY_BLOCK_ITEM_EFFECT, sizeof(saved->itemEffect)) == 0,
                    "the item effect is not the block's");
        FuzzRequire(saved->holdEffect == data[BERRY_BLOCK_HOLD_EFFECT] &&
                        saved->holdEffectParam == data[BERRY_BLOCK_HOLD_EFFECT_PARAM],
                    "the hold effect is not the block's");
        FuzzRequire(saved->checksum == GetEnigmaBerryChecksum(saved), "the checksum does not hold");
    }

    const Berry *berry = GetBerryInfo(RECORD_BERRY_TYPE);
    FuzzRequire(berry == (IsEnigmaBerryValid() ? &saved->berry : &builtIn), "the wrong record is read");
    u8 name[BERRY_NAME_LENGTH + 2];
    memset(name, 0x33, sizeof(name));
    GetBerryNameByBerryType(RECORD_BERRY_TYPE, name);
    FuzzRequire(memcmp(name, berry->name, BERRY_NAME_LENGTH) == 0 && name[BERRY_NAME_LENGTH] == 0xFF &&
                    name[BERRY_NAME_LENGTH + 1] == 0x33,
                "the name is not six bytes ended at index six");
    for (u8 line = 0; line < 2; line++)
    {
        const u8 *text = GetBerryDescription(berry, line);
        FuzzRequire(text != nullptr, "a description line is null");
        TextReader in = ReadText(text);
        while (NextTextByte(in) != 0xFF)
            ;
    }
    return 0;
}
