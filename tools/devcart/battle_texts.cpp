// The battle content's texts: the messages by string id (battle/texts.inc)
// laid into the strings pool, the intro and send-out texts, the menus'
// texts, the stat and trainer class names, the healthbox's texts and the
// move-learning texts.
#include "battle_content.h"

#include <cstring>

#include "battle/battle_message.h"
#include "battle_scene/healthbox.h"
#include "battle_strings.h"
#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "party/item_use_scene.h"
#include "pc_fatal.h"

namespace devcart_battle {

namespace {

// Fills the battle engine's text tables and fixed text objects, and draws the one glyph those
// texts need that is built here. InstallTexts does the work in one pass: messages keyed by id go
// into a shared pool with their addresses in gBattleStringsTable, while texts with an object of
// their own are written straight into it. The name tables come last, blanked and then filled row
// by row. The level prefix and LevelMarkGlyph share kLevelMark, so the code the healthbox prints
// and the glyph slot that gets drawn stay in step.
struct TextRow
{
    // The string id itself, not a table index; InstallTexts subtracts BATTLESTRINGS_TABLE_START
    // from it.
    u16 id;
    const char *text;
};

// The level mark the healthboxes and the level-up banner print before a
// level: a narrow L and v, six pixels wide, so the mark and two digits fit
// the healthbox's three level tiles. It is the small
// font's first extra symbol, drawn as the font draws its glyphs (2-bit
// pixels, 1 the glyph, 2 its shadow one pixel right and below, two rows
// from the cell's top).
constexpr u8 kLevelMark = 0x00;
// Seven strings of six characters, matching kRows and kWidth in LevelMarkGlyph. The compiler does
// not tie them together, so a change of shape has to change those constants too.
const char *const kLevelMarkRows[] = {
    "#.....",
    "#.....",
    "#.....",
    "#..#.#",
    "#..#.#",
    "#...#.",
    "##..#.",
};

// Builds the glyph in a local cell, then copies cell and width into the small font's own arrays.
// Anything that refills those arrays afterwards erases the mark.
void LevelMarkGlyph()
{
    constexpr int kTop = 2, kRows = 7, kWidth = 6;
    u16 cell[16] = {};   // 16 rows of 8 pixels, the top tile then the bottom
    // Writes one 2-bit pixel, leftmost in the highest bits: x = 0 gives shift 14, x = 3 gives 8, x
    // = 4 gives 6 and x = 7 gives 0. The old two bits are cleared first, so a pixel can be set
    // again.
    auto set = [&cell](int x, int y, int value) {
        const int shift = 6 - 2 * (x % 4) + (x < 4 ? 8 : 0);
        cell[y] = (u16)((cell[y] & ~(3 << shift)) | (value << shift));
    };
    // The bounds test matters because the loops below ask beyond the drawing: (-1, -1) for the
    // shadow at the first pixel, and one row and column past the end.
    auto glyph = [](int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kRows && kLevelMarkRows[y][x] == '#'; };
    // One extra row and column leave room for the shadow of the last ones. The glyph is tested
    // first, so it wins where both fall: the second row has the glyph at x = 0 and the first row's
    // shadow at x = 1, giving 0x6000.
    for (int y = 0; y < kRows + 1; y++)
        for (int x = 0; x < kWidth + 1; x++)
            if (glyph(x, y))
                set(x, y + kTop, 1);
            else if (glyph(x - 1, y - 1))
                set(x, y + kTop, 2);
    // Extra symbols are numbered from 0x100, after the 256 values a single byte can hold.
    const u32 glyphId = 0x100 + kLevelMark;
    memcpy(&sFontSmallLatinGlyphs[glyphId * 2 * GLYPH_TILE_WORDS], cell, sizeof(cell));
    // One more than the drawing, so the shadow's column counts as part of the glyph.
    sFontSmallLatinGlyphWidths[glyphId] = kWidth + 1;
}

// The include pastes its rows in as initializers. Their order is free, since each row is placed by
// its id.
const TextRow kTexts[] = {
#include "battle/texts.inc"
};

// One text bound for a fixed object, with the object's name kept for PutText.
struct NamedText
{
    u8 *object;
    size_t capacity;
    const char *name;
    const char *text;
};

// The object has to be a real array: for a pointer, sizeof would give the pointer's size as the
// capacity.
#define NAMED_TEXT(object, text) \
    NamedText { object, sizeof(object), #object, text }

// Indexed by stat number, so SPEED comes before SP. ATK here, unlike the level-up window's order.
const char *const kStatNames[NUM_STAT_NAMES] = {"HP", "ATTACK", "DEFENSE", "SPEED", "SP. ATK", "SP. DEF", "ACCURACY", "EVASION"};

}   // namespace

void InstallTexts()
{
    // The level-up window's stat names (the font has no plus sign: the
    // gains stand without one).
    PutText(gText_LevelUp_MaxHP, "MAX. HP", "gText_LevelUp_MaxHP");
    PutText(gText_LevelUp_Attack, "ATTACK", "gText_LevelUp_Attack");
    PutText(gText_LevelUp_Defense, "DEFENSE", "gText_LevelUp_Defense");
    PutText(gText_LevelUp_SpAtk, "SP. ATK", "gText_LevelUp_SpAtk");
    PutText(gText_LevelUp_SpDef, "SP. DEF", "gText_LevelUp_SpDef");
    PutText(gText_LevelUp_Speed, "SPEED", "gText_LevelUp_Speed");
    // The messages by id.
    memset(gBattleStringsTable, 0, sizeof(gBattleStringsTable));
    // All messages share this one pool; the table keeps only their addresses.
    Filler pool(gBattleStringsPool, sizeof(gBattleStringsPool), "gBattleStringsPool");
    for (const TextRow &row : kTexts)
    {
        // Both end ids are accepted. The test comes before the store because the subtraction below
        // would otherwise index outside the table.
        if (row.id < BATTLESTRINGS_TABLE_START || row.id > BATTLESTRINGS_LAST)
            PcFatal("devcart: string id %u is outside the battle strings", row.id);
        // The first id lands in entry 0. If an id appears twice, the later row's address replaces
        // the earlier one.
        gBattleStringsTable[row.id - BATTLESTRINGS_TABLE_START] = pool.Put(Text(row.text));
    }
    // Ids without a text of their own print the empty text.
    PcAddr empty = gBattleStringsTable[STR_EMPTY - BATTLESTRINGS_TABLE_START];
    // Zero marks an id no row has filled, which is why the table is cleared first. The row for
    // STR_EMPTY must exist, or the gaps stay zero.
    for (PcAddr &entry : gBattleStringsTable)
        if (entry == 0)
            entry = empty;

    const NamedText named[] = {
        NAMED_TEXT(sText_WildCrtrAppeared, "A wild {FOE} appeared!$"),
        NAMED_TEXT(sText_WildCrtrAppeared2, "A wild {FOE} appeared!$"),
        NAMED_TEXT(sText_WildCrtrAppearedPause, "A wild {FOE} appeared!$"),
        NAMED_TEXT(sText_TwoWildCrtrAppeared, "A wild {FOE} and\n{V1} appeared!$"),
        NAMED_TEXT(sText_Trainer1WantsToBattle, "{CLASS} {TRAINER}\nwants to battle!$"),
        NAMED_TEXT(sText_Trainer1SentOutCrtr, "{CLASS} {TRAINER} sent\nout {B1}!"),
        NAMED_TEXT(sText_Trainer1SentOutCrtr2, "{CLASS} {TRAINER} sent\nout {B1}!"),
        NAMED_TEXT(sText_Trainer1SentOutTwoCrtr, "{CLASS} {TRAINER} sent\nout {B1} and {B2}!"),
        NAMED_TEXT(sText_GoCrtr, "Go! {B1}!"),
        NAMED_TEXT(sText_GoTwoCrtr, "Go! {B1} and\n{B2}!"),
        NAMED_TEXT(sText_GoCrtr2, "Go! {B1}!"),
        NAMED_TEXT(sText_DoItCrtr, "Do it! {B1}!"),
        NAMED_TEXT(sText_GoForItCrtr, "Go for it, {B1}!"),
        NAMED_TEXT(sText_YourFoesWeakGetEmCrtr, "Your foe's weak!\nGet 'em, {B1}!"),
        NAMED_TEXT(sText_CrtrThatsEnough, "{B1}, that's enough!\nCome back!"),
        NAMED_TEXT(sText_CrtrComeBack, "{B1}! Come back!"),
        NAMED_TEXT(sText_CrtrOkComeBack, "{B1}, OK!\nCome back!"),
        NAMED_TEXT(sText_CrtrGoodComeBack, "{B1}, good!\nCome back!"),
        NAMED_TEXT(sText_Trainer1WithdrewCrtr, "{CLASS} {TRAINER}\nwithdrew {B1}!"),
        NAMED_TEXT(sText_AttackerUsedX, "{ATK} used\n{B2}!"),
        NAMED_TEXT(sText_GotAwaySafely, "Got away safely!$"),
        NAMED_TEXT(sText_WildFled, "{PLAYER} fled from\nthe wild creature!$"),
        NAMED_TEXT(sText_PlayerLostAgainstTrainer1, "{PLAYER} lost against\n{CLASS} {TRAINER}!"),
        NAMED_TEXT(sText_PlayerBattledToDrawTrainer1, "{PLAYER} and {CLASS}\n{TRAINER} tied!"),
        NAMED_TEXT(sText_FoeCrtrPrefix, "Foe "),
        NAMED_TEXT(sText_WildCrtrPrefix, "Wild "),
        NAMED_TEXT(sText_AllyCrtrPrefix, "Ally "),
        NAMED_TEXT(sText_FoeCrtrPrefix2, "Foe "),
        NAMED_TEXT(sText_AllyCrtrPrefix2, "Ally "),
        NAMED_TEXT(sText_FoeCrtrPrefix3, "Foe "),
        NAMED_TEXT(sText_AllyCrtrPrefix3, "Ally "),
        NAMED_TEXT(sText_FoeCrtrPrefix4, "foe "),
        NAMED_TEXT(sText_BerrySuffix, " BERRY"),
        NAMED_TEXT(sText_EnigmaBerry, "RIDDLE BERRY"),
        NAMED_TEXT(sText_Tobins, "TOBIN's"),
        NAMED_TEXT(sText_Someones, "someone's"),
        NAMED_TEXT(sText_SpaceIs, " is"),
        NAMED_TEXT(sText_ApostropheS, "'s"),
        NAMED_TEXT(sText_ExclamationMark, "!"),
        NAMED_TEXT(sText_ExclamationMark2, "!"),
        NAMED_TEXT(sText_ExclamationMark3, "!"),
        NAMED_TEXT(sText_ExclamationMark4, "!"),
        NAMED_TEXT(sText_ExclamationMark5, "!"),
        NAMED_TEXT(gBattleText_Rose, "rose!"),
        NAMED_TEXT(gText_DefendersStatRose, "{DEF}'s {B1}\n{B2}"),
        NAMED_TEXT(gBattleText_GetPumped, "{ATK} is getting\npumped!"),
        NAMED_TEXT(gBattleText_MistShroud, "{ATK} is wrapped\nin mist!"),
        NAMED_TEXT(gText_CrtrsXPreventsSwitching, "{B1}'s {B3}\nkeeps it from switching!$"),
        NAMED_TEXT(gText_Ghost, "SHADE"),
        NAMED_TEXT(sText_CrtrLearnedMove, "{B1} learned\n{B2}!"),
        NAMED_TEXT(sText_TryToLearnMove1, "{B1} is trying to\nlearn {B2}.$"),
        NAMED_TEXT(sText_TryToLearnMove2, "But, {B1} can't learn\nmore than four moves.$"),
        NAMED_TEXT(sText_TryToLearnMove3, "Delete a move to make\nroom for {B2}?"),
        NAMED_TEXT(sText_CrtrForgotMove, "{B1} forgot\n{B2}.$"),
        NAMED_TEXT(sText_StopLearningMove, "Stop learning\n{B2}?"),
        NAMED_TEXT(sText_DidNotLearnMove, "{B1} did not learn\n{B2}.$"),
        NAMED_TEXT(sText_123Poof, "1, 2, and... ... Poof!$"),
        NAMED_TEXT(sText_AndEllipsis, "And...$"),
        NAMED_TEXT(sText_HMMovesCantBeForgotten, "That move can't be\nforgotten now.$"),
        NAMED_TEXT(gText_BattleYesNoChoice, "YES\nNO"),
        NAMED_TEXT(gText_LinkStandby, "Waiting for the\nother side..."),
        NAMED_TEXT(gText_BattleMenu, "FIGHT{PAD:56}BAG\nTEAM{PAD:56}RUN"),
        NAMED_TEXT(gText_WhatWillCrtrDo, "What will\n{ACTIVE} do?"),
        NAMED_TEXT(gText_MoveInterfacePP, "PP "),
        NAMED_TEXT(gText_MoveInterfaceType, "TYPE/"),
        NAMED_TEXT(gText_MoveInterfaceDynamicColors, ""),
        NAMED_TEXT(gText_BattleSwitchWhich, "Switch\nwhich?"),
        NAMED_TEXT(gText_SafariZoneMenu, "BALL{PAD:56}BAIT\nROCK{PAD:56}RUN"),
        NAMED_TEXT(gText_WhatWillPlayerThrow, "What will {PLAYER}\nthrow?"),
        NAMED_TEXT(gText_WhatWillOldManDo, "What will the\nold hand do?"),
        NAMED_TEXT(sText_HealthboxNickname, "{V1}"),
        NAMED_TEXT(sText_Slash, "/"),
        NAMED_TEXT(gText_SafariBalls, "BALLS: "),
        NAMED_TEXT(gText_HighlightRed_Left, ""),
    };
    // NamedText holds name before text, but PutText takes text before name. Both are plain
    // strings, so the compiler would accept them swapped.
    for (const NamedText &t : named)
        PutText(t.object, t.capacity, t.text, t.name);
    // The level prefix: the level mark, an extra symbol of the small font.
    const u8 prefix[HEALTHBOX_LEVEL_PREFIX_SIZE] = {CHAR_EXTRA_SYMBOL, kLevelMark};
    memcpy(gHealthboxLevelPrefix, prefix, sizeof(prefix));
    LevelMarkGlyph();
    // With a terminator in every byte, the prefix reads as an empty string.
    memset(gHealthboxHpColorPrefix, EOS, sizeof(gHealthboxHpColorPrefix));

    // Terminators fill the rows first, so the bytes after a short name are EOS and not leftovers.
    memset(gStatNamesTable, EOS, sizeof(gStatNamesTable));
    for (u32 i = 0; i < NUM_STAT_NAMES; i++)
        PutText(gStatNamesTable[i], kStatNames[i], "a stat name");
    memset(gTrainerClassNames, EOS, sizeof(gTrainerClassNames));
    // Every class gets a name here, so an id without one of its own still prints something.
    for (u32 i = 0; i < TRAINER_CLASSES_COUNT; i++)
        PutText(gTrainerClassNames[i], "TRAINER", "a trainer class");
    // This and the next line must follow the loop, which would overwrite them with the general
    // name.
    PutText(gTrainerClassNames[DEVCART_TRAINER_CLASS_HIKER], "RAMBLER", "the route's trainer class");
    PutText(gTrainerClassNames[DEVCART_TRAINER_CLASS_PAIR], "DUO", "the route's pair's class");

    // The status conditions the "cure" messages name.
    memset(gStatusConditionStringsTable, 0, sizeof(gStatusConditionStringsTable));
}

}   // namespace devcart_battle
