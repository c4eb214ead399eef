// The command set of the script language: one list of every command with
// its opcode, name, operand kinds and the module that carries it out. The
// command table, the operand lengths and the assembler's emitters are all
// made from it.
#pragma once
#include "script/script.h"
#include "vnt/types.h"

// Operand kinds, one letter an operand:
//   b byte; h 16-bit literal; v 16-bit variable id; x 16-bit value or
//   variable; w 32-bit literal; p script address; t text address; r address
//   of a byte read; d address of a byte written; n native function; q other
//   game-data address (movement script, list); m a trainer battle's mode
//   byte, followed by the operands that mode has (the length tables count
//   the mode byte alone; the assembler emits the mode's operands).
// Groups: SCR_REAL commands carried out here; SCR_INERT kept in the table,
// consuming their operands.
#define SCRIPT_COMMANDS(X)                                    \
    X(0, nop, "", SCR_REAL)                                   \
    X(1, nop1, "", SCR_REAL)                                  \
    X(2, end, "", SCR_REAL)                                   \
    X(3, return, "", SCR_REAL)                                \
    X(4, call, "p", SCR_REAL)                                 \
    X(5, goto, "p", SCR_REAL)                                 \
    X(6, goto_if, "bp", SCR_REAL)                             \
    X(7, call_if, "bp", SCR_REAL)                             \
    X(8, gotostd, "b", SCR_REAL)                              \
    X(9, callstd, "b", SCR_REAL)                              \
    X(10, gotostd_if, "bb", SCR_REAL)                         \
    X(11, callstd_if, "bb", SCR_REAL)                         \
    X(12, returnram, "", SCR_REAL)                            \
    X(13, endram, "", SCR_REAL)                               \
    X(14, setmysteryeventstatus, "b", SCR_REAL)               \
    X(15, loadword, "bw", SCR_REAL)                           \
    X(16, loadbyte, "bb", SCR_REAL)                           \
    X(17, setptr, "bd", SCR_REAL)                             \
    X(18, loadbytefromptr, "br", SCR_REAL)                    \
    X(19, setptrbyte, "bd", SCR_REAL)                         \
    X(20, copylocal, "bb", SCR_REAL)                          \
    X(21, copybyte, "dr", SCR_REAL)                           \
    X(22, setvar, "vh", SCR_REAL)                             \
    X(23, addvar, "vh", SCR_REAL)                             \
    X(24, subvar, "vx", SCR_REAL)                             \
    X(25, copyvar, "vv", SCR_REAL)                            \
    X(26, setorcopyvar, "vx", SCR_REAL)                       \
    X(27, compare_local_to_local, "bb", SCR_REAL)             \
    X(28, compare_local_to_value, "bb", SCR_REAL)             \
    X(29, compare_local_to_ptr, "br", SCR_REAL)               \
    X(30, compare_ptr_to_local, "rb", SCR_REAL)               \
    X(31, compare_ptr_to_value, "rb", SCR_REAL)               \
    X(32, compare_ptr_to_ptr, "rr", SCR_REAL)                 \
    X(33, compare_var_to_value, "vh", SCR_REAL)               \
    X(34, compare_var_to_var, "vv", SCR_REAL)                 \
    X(35, callnative, "n", SCR_REAL)                          \
    X(36, gotonative, "n", SCR_REAL)                          \
    X(37, special, "h", SCR_REAL)                             \
    X(38, specialvar, "vh", SCR_REAL)                         \
    X(39, waitstate, "", SCR_REAL)                            \
    X(40, delay, "h", SCR_REAL)                               \
    X(41, setflag, "h", SCR_REAL)                             \
    X(42, clearflag, "h", SCR_REAL)                           \
    X(43, checkflag, "h", SCR_REAL)                           \
    X(44, initclock, "", SCR_INERT)                           \
    X(45, dotimebasedevents, "", SCR_INERT)                   \
    X(46, gettime, "", SCR_REAL)                              \
    X(47, playse, "h", SCR_REAL)                              \
    X(48, waitse, "", SCR_REAL)                               \
    X(49, playfanfare, "h", SCR_REAL)                         \
    X(50, waitfanfare, "", SCR_REAL)                          \
    X(51, playbgm, "hb", SCR_REAL)                            \
    X(52, savebgm, "h", SCR_REAL)                             \
    X(53, fadedefaultbgm, "", SCR_REAL)                       \
    X(54, fadenewbgm, "h", SCR_REAL)                          \
    X(55, fadeoutbgm, "b", SCR_REAL)                          \
    X(56, fadeinbgm, "b", SCR_REAL)                           \
    X(57, warp, "bbbxx", SCR_REAL)                            \
    X(58, warpsilent, "bbbxx", SCR_REAL)                      \
    X(59, warpdoor, "bbbxx", SCR_REAL)                        \
    X(60, warphole, "bb", SCR_REAL)                           \
    X(61, warpteleport, "bbbxx", SCR_REAL)                    \
    X(62, setwarp, "bbbxx", SCR_REAL)                         \
    X(63, setdynamicwarp, "bbbxx", SCR_REAL)                  \
    X(64, setdivewarp, "bbbxx", SCR_REAL)                     \
    X(65, setholewarp, "bbbxx", SCR_REAL)                     \
    X(66, getplayerxy, "vv", SCR_REAL)                        \
    X(67, getpartysize, "", SCR_REAL)                         \
    X(68, additem, "xx", SCR_REAL)                            \
    X(69, removeitem, "xx", SCR_REAL)                         \
    X(70, checkitemspace, "xx", SCR_REAL)                     \
    X(71, checkitem, "xx", SCR_REAL)                          \
    X(72, checkitemtype, "x", SCR_REAL)                       \
    X(73, addpcitem, "xx", SCR_REAL)                          \
    X(74, checkpcitem, "xx", SCR_REAL)                        \
    X(75, adddecoration, "x", SCR_INERT)                      \
    X(76, removedecoration, "x", SCR_INERT)                   \
    X(77, checkdecor, "x", SCR_INERT)                         \
    X(78, checkdecorspace, "x", SCR_INERT)                    \
    X(79, applymovement, "xq", SCR_REAL)                      \
    X(80, applymovementat, "xqbb", SCR_REAL)                  \
    X(81, waitmovement, "x", SCR_REAL)                        \
    X(82, waitmovementat, "xbb", SCR_REAL)                    \
    X(83, removeobject, "x", SCR_REAL)                        \
    X(84, removeobjectat, "xbb", SCR_REAL)                    \
    X(85, addobject, "x", SCR_REAL)                           \
    X(86, addobjectat, "xbb", SCR_REAL)                       \
    X(87, setobjectxy, "xxx", SCR_REAL)                       \
    X(88, showobjectat, "xbb", SCR_REAL)                      \
    X(89, hideobjectat, "xbb", SCR_REAL)                      \
    X(90, faceplayer, "", SCR_REAL)                           \
    X(91, turnobject, "xb", SCR_REAL)                         \
    X(92, trainerbattle, "m", SCR_REAL)                       \
    X(93, dotrainerbattle, "", SCR_REAL)                      \
    X(94, gotopostbattlescript, "", SCR_REAL)                 \
    X(95, gotobeatenscript, "", SCR_REAL)                     \
    X(96, checktrainerflag, "x", SCR_REAL)                    \
    X(97, settrainerflag, "x", SCR_REAL)                      \
    X(98, cleartrainerflag, "x", SCR_REAL)                    \
    X(99, setobjectxyperm, "xxx", SCR_REAL)                   \
    X(100, copyobjectxytoperm, "x", SCR_REAL)                 \
    X(101, setobjectmovementtype, "xb", SCR_REAL)             \
    X(102, waitmessage, "", SCR_REAL)                         \
    X(103, message, "t", SCR_REAL)                            \
    X(104, closemessage, "", SCR_REAL)                        \
    X(105, lockall, "", SCR_REAL)                             \
    X(106, lock, "", SCR_REAL)                                \
    X(107, releaseall, "", SCR_REAL)                          \
    X(108, release, "", SCR_REAL)                             \
    X(109, waitbuttonpress, "", SCR_REAL)                     \
    X(110, yesnobox, "bb", SCR_REAL)                          \
    X(111, multichoice, "bbbb", SCR_REAL)                     \
    X(112, multichoicedefault, "bbbbb", SCR_REAL)             \
    X(113, multichoicegrid, "bbbbb", SCR_REAL)                \
    X(114, drawbox, "", SCR_INERT)                            \
    X(115, erasebox, "bbbb", SCR_INERT)                       \
    X(116, drawboxtext, "", SCR_INERT)                        \
    X(117, showcritterpic, "xbb", SCR_REAL)                   \
    X(118, hidecritterpic, "", SCR_REAL)                      \
    X(119, showcontestpainting, "b", SCR_INERT)               \
    X(120, braillemessage, "t", SCR_REAL)                     \
    X(121, givecritter, "xbxwwb", SCR_REAL)                   \
    X(122, giveegg, "x", SCR_REAL)                            \
    X(123, setcrittermove, "bbh", SCR_REAL)                   \
    X(124, checkpartymove, "h", SCR_REAL)                     \
    X(125, bufferspeciesname, "bx", SCR_REAL)                 \
    X(126, bufferleadcritterspeciesname, "b", SCR_REAL)       \
    X(127, bufferpartycritternick, "bx", SCR_REAL)            \
    X(128, bufferitemname, "bx", SCR_REAL)                    \
    X(129, bufferdecorationname, "bx", SCR_INERT)             \
    X(130, buffermovename, "bx", SCR_REAL)                    \
    X(131, buffernumberstring, "bx", SCR_REAL)                \
    X(132, bufferstdstring, "bx", SCR_REAL)                   \
    X(133, bufferstring, "bt", SCR_REAL)                      \
    X(134, crittermart, "q", SCR_REAL)                        \
    X(135, crittermartdecoration, "q", SCR_REAL)              \
    X(136, crittermartdecoration2, "q", SCR_REAL)             \
    X(137, playslotmachine, "x", SCR_REAL)                    \
    X(138, setberrytree, "", SCR_INERT)                       \
    X(139, choosecontestcritter, "", SCR_INERT)               \
    X(140, startcontest, "", SCR_INERT)                       \
    X(141, showcontestresults, "", SCR_INERT)                 \
    X(142, contestlinktransfer, "", SCR_INERT)                \
    X(143, random, "x", SCR_REAL)                             \
    X(144, addmoney, "wb", SCR_REAL)                          \
    X(145, removemoney, "wb", SCR_REAL)                       \
    X(146, checkmoney, "wb", SCR_REAL)                        \
    X(147, showmoneybox, "bbb", SCR_REAL)                     \
    X(148, hidemoneybox, "", SCR_REAL)                        \
    X(149, updatemoneybox, "bbb", SCR_REAL)                   \
    X(150, getcritternewsactive, "", SCR_INERT)               \
    X(151, fadescreen, "b", SCR_REAL)                         \
    X(152, fadescreenspeed, "bb", SCR_REAL)                   \
    X(153, setflashlevel, "x", SCR_REAL)                      \
    X(154, animateflash, "b", SCR_REAL)                       \
    X(155, messageautoscroll, "t", SCR_REAL)                  \
    X(156, dofieldeffect, "x", SCR_REAL)                      \
    X(157, setfieldeffectargument, "bx", SCR_REAL)            \
    X(158, waitfieldeffect, "x", SCR_REAL)                    \
    X(159, setrespawn, "x", SCR_REAL)                         \
    X(160, checkplayergender, "", SCR_REAL)                   \
    X(161, playcrittercry, "xx", SCR_REAL)                    \
    X(162, setmetatile, "xxxx", SCR_REAL)                     \
    X(163, resetweather, "", SCR_REAL)                        \
    X(164, setweather, "x", SCR_REAL)                         \
    X(165, doweather, "", SCR_REAL)                           \
    X(166, setstepcallback, "b", SCR_REAL)                    \
    X(167, setmaplayoutindex, "x", SCR_REAL)                  \
    X(168, setobjectsubpriority, "xbbb", SCR_REAL)            \
    X(169, resetobjectsubpriority, "xbb", SCR_REAL)           \
    X(170, createvobject, "bbxxbb", SCR_REAL)                 \
    X(171, turnvobject, "bb", SCR_REAL)                       \
    X(172, opendoor, "xx", SCR_REAL)                          \
    X(173, closedoor, "xx", SCR_REAL)                         \
    X(174, waitdooranim, "", SCR_REAL)                        \
    X(175, setdooropen, "xx", SCR_REAL)                       \
    X(176, setdoorclosed, "xx", SCR_REAL)                     \
    X(177, addelevmenuitem, "", SCR_INERT)                    \
    X(178, showelevmenu, "", SCR_INERT)                       \
    X(179, checkcoins, "v", SCR_REAL)                         \
    X(180, addcoins, "x", SCR_REAL)                           \
    X(181, removecoins, "x", SCR_REAL)                        \
    X(182, setwildbattle, "hbh", SCR_REAL)                    \
    X(183, dowildbattle, "", SCR_REAL)                        \
    X(184, setvaddress, "w", SCR_REAL)                        \
    X(185, vgoto, "w", SCR_REAL)                              \
    X(186, vcall, "w", SCR_REAL)                              \
    X(187, vgoto_if, "bw", SCR_REAL)                          \
    X(188, vcall_if, "bw", SCR_REAL)                          \
    X(189, vmessage, "w", SCR_REAL)                           \
    X(190, vbuffermessage, "w", SCR_REAL)                     \
    X(191, vbufferstring, "bw", SCR_REAL)                     \
    X(192, showcoinsbox, "bb", SCR_REAL)                      \
    X(193, hidecoinsbox, "bb", SCR_REAL)                      \
    X(194, updatecoinsbox, "bb", SCR_REAL)                    \
    X(195, incrementgamestat, "b", SCR_REAL)                  \
    X(196, setescapewarp, "bbbxx", SCR_REAL)                  \
    X(197, waitcrittercry, "", SCR_REAL)                      \
    X(198, bufferboxname, "bx", SCR_REAL)                     \
    X(199, textcolor, "b", SCR_REAL)                          \
    X(200, loadhelp, "t", SCR_REAL)                           \
    X(201, unloadhelp, "", SCR_REAL)                          \
    X(202, signmsg, "", SCR_REAL)                             \
    X(203, normalmsg, "", SCR_REAL)                           \
    X(204, comparestat, "bw", SCR_REAL)                       \
    X(205, setcrittermodernfatefulencounter, "x", SCR_REAL)   \
    X(206, checkcrittermodernfatefulencounter, "x", SCR_REAL) \
    X(207, trywondercardscript, "", SCR_REAL)                 \
    X(208, setworldmapflag, "h", SCR_REAL)                    \
    X(209, warpspinenter, "bbbxx", SCR_REAL)                  \
    X(210, setcrittermetlocation, "xb", SCR_REAL)             \
    X(211, getbraillestringwidth, "t", SCR_REAL)              \
    X(212, bufferitemnameplural, "bxx", SCR_REAL)

// The enumerators take their values from the order of the rows, not from the opcode column, which
// is dropped here. The two agree because the rows run 0, 1, 2 and so on to 212 with no gap. The
// assembler's SA_ emitters write the opcode column instead, so a row that is inserted, removed or
// moved without renumbering would make SCR_OP_ names and assembled scripts disagree, and the
// compiler would not notice. Scripts already stored as bytes also depend on the numbers, so a new
// command belongs at the end.
enum
{
// Only the name is used. Pasting it onto SCR_OP_ is what lets rows be called return or goto: those
// are keywords and could not be enumerators alone, but SCR_OP_return and SCR_OP_goto are ordinary
// identifiers. An operand of ## is not macro-expanded first, so a macro that shares a row's name
// does not change the enumerator. Two rows with the same name fail to compile here as a repeated
// enumerator.
#define SCR_OP_ENUM(op, name, kinds, group) SCR_OP_##name,
    // Each row leaves a trailing comma, so SCR_OP_COUNT can follow directly and takes the value
    // after the last row: SCR_OP_nop is 0, SCR_OP_bufferitemnameplural is 212, and SCR_OP_COUNT is
    // 213. The tables below are sized by it and grow with the list.
    SCRIPT_COMMANDS(SCR_OP_ENUM)
#undef SCR_OP_ENUM
    SCR_OP_COUNT
};

// The operand kinds and their bytes after the opcode, by opcode.
extern const char *const gScriptCmdOperandKinds[SCR_OP_COUNT];
// The opcode byte is not counted, so the next command starts 1 + length bytes after the opcode.
// For givecritter, "xbxwwb" is 2 + 1 + 2 + 4 + 4 + 1 = 14, and the whole command takes 15 bytes.
// The trainerbattle entry is 1, so a step of that size lands on the first operand of the mode, not
// on the next command; code that skips over commands must treat it apart.
extern const u8 gScriptCmdOperandLength[SCR_OP_COUNT];
// Indexed by the opcode byte. That byte can hold 0 to 255 but the table has 213 entries, so
// opcodes 213 to 255 have no handler and must not be used as an index. Byte code has no separators
// between commands: a handler has to read exactly the operands its row lists, inert ones included,
// or the next opcode is taken from the middle of an operand. The bool8 a handler returns is its
// answer to the interpreter's step.
extern const ScrCmdFunc gScriptCmdTable[SCR_OP_COUNT];
// Goes with gScriptCmdTable as the pair that InitScriptContext takes and a ScriptContext keeps in
// cmdTable and cmdTableEnd, so that the extent of the table travels with its start. The pointer
// itself is const, which in C++ gives a namespace-scope variable internal linkage unless it was
// declared extern; the defining source therefore has to see this declaration or repeat the extern.
extern const ScrCmdFunc *const gScriptCmdTableEnd;

// Bytes an operand kind takes.
constexpr u8 ScriptOperandKindLength(char kind)
{
    // The last branch takes every letter not tested before it: w, p, t, r, d, n and q, but also a
    // mistyped or newly invented one, which counts as 4 bytes with no error. A new kind of 1 or 2
    // bytes has to be added to the tests here. Addresses and native functions take 4 bytes in byte
    // code whatever the size of a host pointer, so a host pointer cannot be stored there as it is.
    return (kind == 'b' || kind == 'm') ? 1 : (kind == 'h' || kind == 'v' || kind == 'x') ? 2
                                                                                          : 4;
}

// Adds up the operand bytes of one row's kinds string. Being constexpr, it can fill a table at
// compile time from the string literals in the list. The string must not be null and must end in a
// zero character, since the loop has no other limit. For warp, "bbbxx" gives 1 + 1 + 1 + 2 + 2 =
// 7.
constexpr u8 ScriptOperandsLength(const char *kinds)
{
    // The sum is kept in a u8 and wraps above 255 without a warning, so 64 four-byte operands
    // would come out as 0. The longest row now is givecritter with 14 bytes, which leaves ample
    // room.
    u8 n = 0;
    // The parameter itself is advanced; it is a copy, so the caller's pointer stays at the start
    // of the string.
    for (; *kinds != '\0'; kinds++)
        n += ScriptOperandKindLength(*kinds);
    // Operand bytes only. For goto_if, "bp" gives 1 + 4 = 5, while the command takes 6 bytes in a
    // script with its opcode.
    return n;
}

// The standard scripts reached by number (game data).
#define STD_SCRIPTS_COUNT 10
// The entries are script addresses of type PcAddr, the form ScriptJump and ScriptCall take, and
// not host pointers to be read directly. The number comes from a one-byte operand of gotostd,
// callstd and their _if forms, so a script can ask for 0 to 255 while only 0 to 9 have an entry.
PC_ASSET_EXTERN(PcAddr, gStdScripts, STD_SCRIPTS_COUNT);

// Two 16-bit values compared: 0 less, 1 equal, 2 greater.
u8 Compare(u16 a, u16 b);

// The fixed texts bufferstdstring reaches (condition words, pocket and badge
// names, the coins word, pocket titles, the TM case, the berry pouch).
#define STD_STRINGS_COUNT 29
// Counted in u8 characters of the game's own codes. A text stored in this room needs one of the
// places for its end code, which leaves at most 23 for the visible part.
#define STD_STRING_CAPACITY 24
// Shared by both ending objects below. It counts u8 characters with the end code included, so an
// ending can have at most 7 letters.
#define PLURAL_ENDING_CAPACITY 8
// Both the slots and the texts are const, so neither can be changed through this table. It holds
// bare pointers with no lengths, so a reader relies on the end code to stop. The index operand of
// bufferstdstring is a 16-bit value or variable, far wider than the valid range of 0 to 28.
extern const u8 *const gStdStringPtrs[STD_STRINGS_COUNT];
// The plural endings of item names: appended for item 4; replacing the last
// letter for the berries 133-174.
PC_ASSET_EXTERN(u8, sText_S, PLURAL_ENDING_CAPACITY);
// Since this ending replaces a letter, the name grows by one less than the ending's length: a
// 9-letter name with a 3-letter ending becomes 9 - 1 + 3 = 11 letters. sText_S adds its full
// length. The buffer that receives the plural has to hold the longer name and its end code.
PC_ASSET_EXTERN(u8, sText_IES, PLURAL_ENDING_CAPACITY);

// The code of the field input that may close a message the script ends
// with (the codes of RegisterQuestLogInput); 0 for none.
u8 ScriptContext_GetQuestLogInput(void);
// TRUE when the next command (or, before a return, the one after the call)
// is release or releaseall.
bool8 ScriptContext_NextCommandEndsScript(ScriptContext *ctx);
// Polls of the button wait while the quest log plays back.
extern u8 sQuestLogWaitButtonPressTimer;
