// Script menus: the 68 multiple-choice lists and their vertical and grid
// menus, the yes/no box, the PC menu, the creature and fossil picture boxes,
// the ferry destination menu and the quest log's replacement for a menu it
// does not show. Item and menu texts are per-text game data objects.
#include "script/script_menu.h"

#include "field/field_effect.h"
#include "field/heal_machine.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Puts up the windows a field script waits on and hands the answer back in gSpecialVar_Result. An
// opening function first stores SCRIPT_MENU_RESULT_OPEN, draws a window and starts a task; the
// task reads the input, overwrites the result, removes the window and itself, and lets the script
// run on. Vertical lists, the PC menu and the ferry menu share one input task and sDelay, while
// yes/no, grids and picture boxes have tasks of their own. QL_AvoidDisplay can replace a display,
// and QL_DestroyAbortedDisplay then cleans up any picture still held.
#define FLAG_SYS_CRITTERDEX_GET 0x829
#define FLAG_SYS_GAME_CLEAR 0x82C
#define FLAG_SYS_MET_TOBIN 0x834

// The palette and base tile are shared by the windows that CreateWindowFromRect and
// DrawVerticalMultichoiceMenu make. Two such windows would use the same tiles from 56 on, so their
// pixels would overlap if both were up together.
#define MC_WINDOW_PALETTE 15
#define MC_WINDOW_BASE_TILE 56
#define MC_LIST_FONT FONT_NORMAL
// Pixel distance between two rows of a vertical list. Printing, the cursor and the table of window
// heights depend on it, so changing it means changing sMCWindowHeights as well.
#define MC_LINE_HEIGHT 14

// The three lists that describe the item under the cursor.
#define MC_LIST_CABLE_CLUB 39
// These ids are positions in sMultichoiceLists. If entries are inserted or moved there, the ids
// must move too, or the descriptions appear beside the wrong menu.
#define MC_LIST_WIRELESS_4 47
#define MC_LIST_WIRELESS_3 50
// Number of task runs for which a described list ignores input. CreateMCMenuInputHandlerTask loads
// it into sDelay, and the input task counts it down.
#define MC_DESCRIPTION_DELAY 12

// The number that ends each text name is the item's position in its list, which is also the answer
// a script receives. Choosing sMultichoiceText_BikeShop_1, for example, leaves 1 in
// gSpecialVar_Result.
PC_ASSET_DATA(u8, sMultichoiceText_YesNo_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNo_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Fennixlutions_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Fennixlutions_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Fennixlutions_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Fennixlutions_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Fennixlutions_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerCardIconTint_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerCardIconTint_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerCardIconTint_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerCardIconTint_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Eggs_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Eggs_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Victories_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Victories_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Quit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Victories_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Victories_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Victories_Quit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Eggs_Victories_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Eggs_Victories_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Eggs_Victories_Quit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Victories_Quit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Victories_Quit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Victories_Quit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HOF_Eggs_Victories_Quit_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Exit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_BikeShop_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_BikeShop_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCritterPrizes_5, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerSchoolWhiteboard_5, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_SingleDoubleMultiInfoExit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_SingleDoubleMultiInfoExit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_SingleDoubleMultiInfoExit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_SingleDoubleMultiInfoExit_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_SingleDoubleMultiInfoExit_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo2_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo2_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_YesNoInfo2_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ChallengeInfoExit_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ChallengeInfoExit_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ChallengeInfoExit_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_RooftopB1F_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_RooftopB1F_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_RooftopB1F_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Helix_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Helix_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Dome_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Dome_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Amber_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Amber_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HelixAmber_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HelixAmber_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_HelixAmber_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DomeAmber_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DomeAmber_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DomeAmber_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JadefordVendingMachine_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JadefordVendingMachine_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JadefordVendingMachine_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JadefordVendingMachine_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCoinPurchaseCounter_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCoinPurchaseCounter_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerCoinPurchaseCounter_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Excellent_NotSoBad_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Excellent_NotSoBad_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_RightLeft_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_RightLeft_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerTMPrizes_5, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_DeptStoreElevator_5, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWater_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWater_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlSodaPop_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlSodaPop_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPop_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPop_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPop_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlLemonade_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlLemonade_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterLemonade_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterLemonade_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterLemonade_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlSodaPopLemonade_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlSodaPopLemonade_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlSodaPopLemonade_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeCenter_Duelhall_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeCenter_Duelhall_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeCenter_Duelhall_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Link_Wireless_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Link_Wireless_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Link_Wireless_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GameCornerBattleItemPrizes_5, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_VexorHideoutElevator_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_VexorHideoutElevator_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_VexorHideoutElevator_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_VexorHideoutElevator_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_LinkedDirectUnion_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_LinkedDirectUnion_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_LinkedDirectUnion_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_LinkedDirectUnion_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island23_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island23_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island23_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island13_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island13_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island13_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island12_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island12_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Island12_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallCrush_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallCrush_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallCrush_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallCrush_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_48_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_48_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_48_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_CritterjumpTrirunner_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_CritterjumpTrirunner_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_CritterjumpTrirunner_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhall_2_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhall_2_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhall_2_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Mushrooms_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Mushrooms_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlankCrush_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlankCrush_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlankCrush_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlankCrush_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlankCrush_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlank_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlank_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlank_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TradeDuelhallBlank_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbilo_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbilo_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbilo_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyMarrowcay_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyMarrowcay_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyMarrowcay_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbiloMarrowcay_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbiloMarrowcay_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbiloMarrowcay_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_QuenbyUmbiloMarrowcay_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Wavehorse123_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Wavehorse123_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Wavehorse123_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Wavehorse123_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP23_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP23_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP23_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP23_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP13_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP13_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP13_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP13_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP12_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP12_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP12_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorseP12_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorsePortvale_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_WavehorsePortvale_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_62_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_62_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_62_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JoinOrLead_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JoinOrLead_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_JoinOrLead_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerTowerMode_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerTowerMode_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerTowerMode_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerTowerMode_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_TrainerTowerMode_4, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_OnlinePlayer_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_OnlinePlayer_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_OnlinePlayer_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_OnlinePlayer_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GlobalTrade_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GlobalTrade_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GlobalTrade_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_GlobalTrade_3, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Tradepost_0, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Tradepost_1, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Tradepost_2, MULTICHOICE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sMultichoiceText_Tradepost_3, MULTICHOICE_TEXT_CAPACITY);

// The lists pair each text with a null function, because the input tasks report the cursor
// position and the script decides what it means. The order of the items is therefore part of what
// scripts rely on: swapping two items swaps their answers.
static const MenuAction sMultichoiceList_YesNo[] = {{sMultichoiceText_YesNo_0, {nullptr}}, {sMultichoiceText_YesNo_1, {nullptr}}};
static const MenuAction sMultichoiceList_Fennixlutions[] = {{sMultichoiceText_Fennixlutions_0, {nullptr}}, {sMultichoiceText_Fennixlutions_1, {nullptr}}, {sMultichoiceText_Fennixlutions_2, {nullptr}}, {sMultichoiceText_Fennixlutions_3, {nullptr}}, {sMultichoiceText_Fennixlutions_4, {nullptr}}};
static const MenuAction sMultichoiceList_TrainerCardIconTint[] = {{sMultichoiceText_TrainerCardIconTint_0, {nullptr}}, {sMultichoiceText_TrainerCardIconTint_1, {nullptr}}, {sMultichoiceText_TrainerCardIconTint_2, {nullptr}}, {sMultichoiceText_TrainerCardIconTint_3, {nullptr}}};
static const MenuAction sMultichoiceList_HOF_Quit[] = {{sMultichoiceText_HOF_Quit_0, {nullptr}}, {sMultichoiceText_HOF_Quit_1, {nullptr}}};
static const MenuAction sMultichoiceList_Eggs_Quit[] = {{sMultichoiceText_Eggs_Quit_0, {nullptr}}, {sMultichoiceText_Eggs_Quit_1, {nullptr}}};
static const MenuAction sMultichoiceList_Victories_Quit[] = {{sMultichoiceText_Victories_Quit_0, {nullptr}}, {sMultichoiceText_Victories_Quit_1, {nullptr}}};
static const MenuAction sMultichoiceList_HOF_Eggs_Quit[] = {{sMultichoiceText_HOF_Eggs_Quit_0, {nullptr}}, {sMultichoiceText_HOF_Eggs_Quit_1, {nullptr}}, {sMultichoiceText_HOF_Eggs_Quit_2, {nullptr}}};
static const MenuAction sMultichoiceList_HOF_Victories_Quit[] = {{sMultichoiceText_HOF_Victories_Quit_0, {nullptr}}, {sMultichoiceText_HOF_Victories_Quit_1, {nullptr}}, {sMultichoiceText_HOF_Victories_Quit_2, {nullptr}}};
static const MenuAction sMultichoiceList_Eggs_Victories_Quit[] = {{sMultichoiceText_Eggs_Victories_Quit_0, {nullptr}}, {sMultichoiceText_Eggs_Victories_Quit_1, {nullptr}}, {sMultichoiceText_Eggs_Victories_Quit_2, {nullptr}}};
static const MenuAction sMultichoiceList_HOF_Eggs_Victories_Quit[] = {{sMultichoiceText_HOF_Eggs_Victories_Quit_0, {nullptr}}, {sMultichoiceText_HOF_Eggs_Victories_Quit_1, {nullptr}}, {sMultichoiceText_HOF_Eggs_Victories_Quit_2, {nullptr}}, {sMultichoiceText_HOF_Eggs_Victories_Quit_3, {nullptr}}};
// A single list serves three ids, 10, 11 and 12, in the table below, so a change here shows in all
// three menus.
static const MenuAction sMultichoiceList_Exit[] = {{sMultichoiceText_Exit_0, {nullptr}}};
static const MenuAction sMultichoiceList_BikeShop[] = {{sMultichoiceText_BikeShop_0, {nullptr}}, {sMultichoiceText_BikeShop_1, {nullptr}}};
static const MenuAction sMultichoiceList_GameCornerCritterPrizes[] = {{sMultichoiceText_GameCornerCritterPrizes_0, {nullptr}}, {sMultichoiceText_GameCornerCritterPrizes_1, {nullptr}}, {sMultichoiceText_GameCornerCritterPrizes_2, {nullptr}}, {sMultichoiceText_GameCornerCritterPrizes_3, {nullptr}}, {sMultichoiceText_GameCornerCritterPrizes_4, {nullptr}}, {sMultichoiceText_GameCornerCritterPrizes_5, {nullptr}}};
static const MenuAction sMultichoiceList_TrainerSchoolWhiteboard[] = {{sMultichoiceText_TrainerSchoolWhiteboard_0, {nullptr}}, {sMultichoiceText_TrainerSchoolWhiteboard_1, {nullptr}}, {sMultichoiceText_TrainerSchoolWhiteboard_2, {nullptr}}, {sMultichoiceText_TrainerSchoolWhiteboard_3, {nullptr}}, {sMultichoiceText_TrainerSchoolWhiteboard_4, {nullptr}}, {sMultichoiceText_TrainerSchoolWhiteboard_5, {nullptr}}};
static const MenuAction sMultichoiceList_YesNoInfo[] = {{sMultichoiceText_YesNoInfo_0, {nullptr}}, {sMultichoiceText_YesNoInfo_1, {nullptr}}, {sMultichoiceText_YesNoInfo_2, {nullptr}}};
static const MenuAction sMultichoiceList_SingleDoubleMultiInfoExit[] = {{sMultichoiceText_SingleDoubleMultiInfoExit_0, {nullptr}}, {sMultichoiceText_SingleDoubleMultiInfoExit_1, {nullptr}}, {sMultichoiceText_SingleDoubleMultiInfoExit_2, {nullptr}}, {sMultichoiceText_SingleDoubleMultiInfoExit_3, {nullptr}}, {sMultichoiceText_SingleDoubleMultiInfoExit_4, {nullptr}}};
static const MenuAction sMultichoiceList_YesNoInfo2[] = {{sMultichoiceText_YesNoInfo2_0, {nullptr}}, {sMultichoiceText_YesNoInfo2_1, {nullptr}}, {sMultichoiceText_YesNoInfo2_2, {nullptr}}};
static const MenuAction sMultichoiceList_ChallengeInfoExit[] = {{sMultichoiceText_ChallengeInfoExit_0, {nullptr}}, {sMultichoiceText_ChallengeInfoExit_1, {nullptr}}, {sMultichoiceText_ChallengeInfoExit_2, {nullptr}}};
static const MenuAction sMultichoiceList_RooftopB1F[] = {{sMultichoiceText_RooftopB1F_0, {nullptr}}, {sMultichoiceText_RooftopB1F_1, {nullptr}}, {sMultichoiceText_RooftopB1F_2, {nullptr}}};
static const MenuAction sMultichoiceList_Helix[] = {{sMultichoiceText_Helix_0, {nullptr}}, {sMultichoiceText_Helix_1, {nullptr}}};
static const MenuAction sMultichoiceList_Dome[] = {{sMultichoiceText_Dome_0, {nullptr}}, {sMultichoiceText_Dome_1, {nullptr}}};
static const MenuAction sMultichoiceList_Amber[] = {{sMultichoiceText_Amber_0, {nullptr}}, {sMultichoiceText_Amber_1, {nullptr}}};
static const MenuAction sMultichoiceList_HelixAmber[] = {{sMultichoiceText_HelixAmber_0, {nullptr}}, {sMultichoiceText_HelixAmber_1, {nullptr}}, {sMultichoiceText_HelixAmber_2, {nullptr}}};
static const MenuAction sMultichoiceList_DomeAmber[] = {{sMultichoiceText_DomeAmber_0, {nullptr}}, {sMultichoiceText_DomeAmber_1, {nullptr}}, {sMultichoiceText_DomeAmber_2, {nullptr}}};
static const MenuAction sMultichoiceList_JadefordVendingMachine[] = {{sMultichoiceText_JadefordVendingMachine_0, {nullptr}}, {sMultichoiceText_JadefordVendingMachine_1, {nullptr}}, {sMultichoiceText_JadefordVendingMachine_2, {nullptr}}, {sMultichoiceText_JadefordVendingMachine_3, {nullptr}}};
static const MenuAction sMultichoiceList_GameCornerCoinPurchaseCounter[] = {{sMultichoiceText_GameCornerCoinPurchaseCounter_0, {nullptr}}, {sMultichoiceText_GameCornerCoinPurchaseCounter_1, {nullptr}}, {sMultichoiceText_GameCornerCoinPurchaseCounter_2, {nullptr}}};
static const MenuAction sMultichoiceList_Excellent_NotSoBad[] = {{sMultichoiceText_Excellent_NotSoBad_0, {nullptr}}, {sMultichoiceText_Excellent_NotSoBad_1, {nullptr}}};
static const MenuAction sMultichoiceList_RightLeft[] = {{sMultichoiceText_RightLeft_0, {nullptr}}, {sMultichoiceText_RightLeft_1, {nullptr}}};
static const MenuAction sMultichoiceList_GameCornerTMPrizes[] = {{sMultichoiceText_GameCornerTMPrizes_0, {nullptr}}, {sMultichoiceText_GameCornerTMPrizes_1, {nullptr}}, {sMultichoiceText_GameCornerTMPrizes_2, {nullptr}}, {sMultichoiceText_GameCornerTMPrizes_3, {nullptr}}, {sMultichoiceText_GameCornerTMPrizes_4, {nullptr}}, {sMultichoiceText_GameCornerTMPrizes_5, {nullptr}}};
static const MenuAction sMultichoiceList_DeptStoreElevator[] = {{sMultichoiceText_DeptStoreElevator_0, {nullptr}}, {sMultichoiceText_DeptStoreElevator_1, {nullptr}}, {sMultichoiceText_DeptStoreElevator_2, {nullptr}}, {sMultichoiceText_DeptStoreElevator_3, {nullptr}}, {sMultichoiceText_DeptStoreElevator_4, {nullptr}}, {sMultichoiceText_DeptStoreElevator_5, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlFreshWater[] = {{sMultichoiceText_ThirstyGirlFreshWater_0, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWater_1, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlSodaPop[] = {{sMultichoiceText_ThirstyGirlSodaPop_0, {nullptr}}, {sMultichoiceText_ThirstyGirlSodaPop_1, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlFreshWaterSodaPop[] = {{sMultichoiceText_ThirstyGirlFreshWaterSodaPop_0, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterSodaPop_1, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterSodaPop_2, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlLemonade[] = {{sMultichoiceText_ThirstyGirlLemonade_0, {nullptr}}, {sMultichoiceText_ThirstyGirlLemonade_1, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlFreshWaterLemonade[] = {{sMultichoiceText_ThirstyGirlFreshWaterLemonade_0, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterLemonade_1, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterLemonade_2, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlSodaPopLemonade[] = {{sMultichoiceText_ThirstyGirlSodaPopLemonade_0, {nullptr}}, {sMultichoiceText_ThirstyGirlSodaPopLemonade_1, {nullptr}}, {sMultichoiceText_ThirstyGirlSodaPopLemonade_2, {nullptr}}};
static const MenuAction sMultichoiceList_ThirstyGirlFreshWaterSodaPopLemonade[] = {{sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_0, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_1, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_2, {nullptr}}, {sMultichoiceText_ThirstyGirlFreshWaterSodaPopLemonade_3, {nullptr}}};
static const MenuAction sMultichoiceList_TradeCenter_Duelhall[] = {{sMultichoiceText_TradeCenter_Duelhall_0, {nullptr}}, {sMultichoiceText_TradeCenter_Duelhall_1, {nullptr}}, {sMultichoiceText_TradeCenter_Duelhall_2, {nullptr}}};
static const MenuAction sMultichoiceList_Link_Wireless[] = {{sMultichoiceText_Link_Wireless_0, {nullptr}}, {sMultichoiceText_Link_Wireless_1, {nullptr}}, {sMultichoiceText_Link_Wireless_2, {nullptr}}};
static const MenuAction sMultichoiceList_GameCornerBattleItemPrizes[] = {{sMultichoiceText_GameCornerBattleItemPrizes_0, {nullptr}}, {sMultichoiceText_GameCornerBattleItemPrizes_1, {nullptr}}, {sMultichoiceText_GameCornerBattleItemPrizes_2, {nullptr}}, {sMultichoiceText_GameCornerBattleItemPrizes_3, {nullptr}}, {sMultichoiceText_GameCornerBattleItemPrizes_4, {nullptr}}, {sMultichoiceText_GameCornerBattleItemPrizes_5, {nullptr}}};
static const MenuAction sMultichoiceList_VexorHideoutElevator[] = {{sMultichoiceText_VexorHideoutElevator_0, {nullptr}}, {sMultichoiceText_VexorHideoutElevator_1, {nullptr}}, {sMultichoiceText_VexorHideoutElevator_2, {nullptr}}, {sMultichoiceText_VexorHideoutElevator_3, {nullptr}}};
static const MenuAction sMultichoiceList_LinkedDirectUnion[] = {{sMultichoiceText_LinkedDirectUnion_0, {nullptr}}, {sMultichoiceText_LinkedDirectUnion_1, {nullptr}}, {sMultichoiceText_LinkedDirectUnion_2, {nullptr}}, {sMultichoiceText_LinkedDirectUnion_3, {nullptr}}};
static const MenuAction sMultichoiceList_Island23[] = {{sMultichoiceText_Island23_0, {nullptr}}, {sMultichoiceText_Island23_1, {nullptr}}, {sMultichoiceText_Island23_2, {nullptr}}};
static const MenuAction sMultichoiceList_Island13[] = {{sMultichoiceText_Island13_0, {nullptr}}, {sMultichoiceText_Island13_1, {nullptr}}, {sMultichoiceText_Island13_2, {nullptr}}};
static const MenuAction sMultichoiceList_Island12[] = {{sMultichoiceText_Island12_0, {nullptr}}, {sMultichoiceText_Island12_1, {nullptr}}, {sMultichoiceText_Island12_2, {nullptr}}};
static const MenuAction sMultichoiceList_TradeDuelhallCrush[] = {{sMultichoiceText_TradeDuelhallCrush_0, {nullptr}}, {sMultichoiceText_TradeDuelhallCrush_1, {nullptr}}, {sMultichoiceText_TradeDuelhallCrush_2, {nullptr}}, {sMultichoiceText_TradeDuelhallCrush_3, {nullptr}}};
static const MenuAction sMultichoiceList_48[] = {{sMultichoiceText_48_0, {nullptr}}, {sMultichoiceText_48_1, {nullptr}}, {sMultichoiceText_48_2, {nullptr}}};
static const MenuAction sMultichoiceList_CritterjumpTrirunner[] = {{sMultichoiceText_CritterjumpTrirunner_0, {nullptr}}, {sMultichoiceText_CritterjumpTrirunner_1, {nullptr}}, {sMultichoiceText_CritterjumpTrirunner_2, {nullptr}}};
static const MenuAction sMultichoiceList_TradeDuelhall_2[] = {{sMultichoiceText_TradeDuelhall_2_0, {nullptr}}, {sMultichoiceText_TradeDuelhall_2_1, {nullptr}}, {sMultichoiceText_TradeDuelhall_2_2, {nullptr}}};
static const MenuAction sMultichoiceList_Mushrooms[] = {{sMultichoiceText_Mushrooms_0, {nullptr}}, {sMultichoiceText_Mushrooms_1, {nullptr}}};
static const MenuAction sMultichoiceList_TradeDuelhallBlankCrush[] = {{sMultichoiceText_TradeDuelhallBlankCrush_0, {nullptr}}, {sMultichoiceText_TradeDuelhallBlankCrush_1, {nullptr}}, {sMultichoiceText_TradeDuelhallBlankCrush_2, {nullptr}}, {sMultichoiceText_TradeDuelhallBlankCrush_3, {nullptr}}, {sMultichoiceText_TradeDuelhallBlankCrush_4, {nullptr}}};
static const MenuAction sMultichoiceList_TradeDuelhallBlank[] = {{sMultichoiceText_TradeDuelhallBlank_0, {nullptr}}, {sMultichoiceText_TradeDuelhallBlank_1, {nullptr}}, {sMultichoiceText_TradeDuelhallBlank_2, {nullptr}}, {sMultichoiceText_TradeDuelhallBlank_3, {nullptr}}};
static const MenuAction sMultichoiceList_QuenbyUmbilo[] = {{sMultichoiceText_QuenbyUmbilo_0, {nullptr}}, {sMultichoiceText_QuenbyUmbilo_1, {nullptr}}, {sMultichoiceText_QuenbyUmbilo_2, {nullptr}}};
static const MenuAction sMultichoiceList_QuenbyMarrowcay[] = {{sMultichoiceText_QuenbyMarrowcay_0, {nullptr}}, {sMultichoiceText_QuenbyMarrowcay_1, {nullptr}}, {sMultichoiceText_QuenbyMarrowcay_2, {nullptr}}};
static const MenuAction sMultichoiceList_QuenbyUmbiloMarrowcay[] = {{sMultichoiceText_QuenbyUmbiloMarrowcay_0, {nullptr}}, {sMultichoiceText_QuenbyUmbiloMarrowcay_1, {nullptr}}, {sMultichoiceText_QuenbyUmbiloMarrowcay_2, {nullptr}}, {sMultichoiceText_QuenbyUmbiloMarrowcay_3, {nullptr}}};
static const MenuAction sMultichoiceList_Wavehorse123[] = {{sMultichoiceText_Wavehorse123_0, {nullptr}}, {sMultichoiceText_Wavehorse123_1, {nullptr}}, {sMultichoiceText_Wavehorse123_2, {nullptr}}, {sMultichoiceText_Wavehorse123_3, {nullptr}}};
static const MenuAction sMultichoiceList_WavehorseP23[] = {{sMultichoiceText_WavehorseP23_0, {nullptr}}, {sMultichoiceText_WavehorseP23_1, {nullptr}}, {sMultichoiceText_WavehorseP23_2, {nullptr}}, {sMultichoiceText_WavehorseP23_3, {nullptr}}};
static const MenuAction sMultichoiceList_WavehorseP13[] = {{sMultichoiceText_WavehorseP13_0, {nullptr}}, {sMultichoiceText_WavehorseP13_1, {nullptr}}, {sMultichoiceText_WavehorseP13_2, {nullptr}}, {sMultichoiceText_WavehorseP13_3, {nullptr}}};
static const MenuAction sMultichoiceList_WavehorseP12[] = {{sMultichoiceText_WavehorseP12_0, {nullptr}}, {sMultichoiceText_WavehorseP12_1, {nullptr}}, {sMultichoiceText_WavehorseP12_2, {nullptr}}, {sMultichoiceText_WavehorseP12_3, {nullptr}}};
static const MenuAction sMultichoiceList_WavehorsePortvale[] = {{sMultichoiceText_WavehorsePortvale_0, {nullptr}}, {sMultichoiceText_WavehorsePortvale_1, {nullptr}}};
static const MenuAction sMultichoiceList_62[] = {{sMultichoiceText_62_0, {nullptr}}, {sMultichoiceText_62_1, {nullptr}}, {sMultichoiceText_62_2, {nullptr}}};
static const MenuAction sMultichoiceList_JoinOrLead[] = {{sMultichoiceText_JoinOrLead_0, {nullptr}}, {sMultichoiceText_JoinOrLead_1, {nullptr}}, {sMultichoiceText_JoinOrLead_2, {nullptr}}};
static const MenuAction sMultichoiceList_TrainerTowerMode[] = {{sMultichoiceText_TrainerTowerMode_0, {nullptr}}, {sMultichoiceText_TrainerTowerMode_1, {nullptr}}, {sMultichoiceText_TrainerTowerMode_2, {nullptr}}, {sMultichoiceText_TrainerTowerMode_3, {nullptr}}, {sMultichoiceText_TrainerTowerMode_4, {nullptr}}};
static const MenuAction sMultichoiceList_OnlinePlayer[] = {{sMultichoiceText_OnlinePlayer_0, {nullptr}}, {sMultichoiceText_OnlinePlayer_1, {nullptr}}, {sMultichoiceText_OnlinePlayer_2, {nullptr}}, {sMultichoiceText_OnlinePlayer_3, {nullptr}}};
static const MenuAction sMultichoiceList_GlobalTrade[] = {{sMultichoiceText_GlobalTrade_0, {nullptr}}, {sMultichoiceText_GlobalTrade_1, {nullptr}}, {sMultichoiceText_GlobalTrade_2, {nullptr}}, {sMultichoiceText_GlobalTrade_3, {nullptr}}};
static const MenuAction sMultichoiceList_Tradepost[] = {{sMultichoiceText_Tradepost_0, {nullptr}}, {sMultichoiceText_Tradepost_1, {nullptr}}, {sMultichoiceText_Tradepost_2, {nullptr}}, {sMultichoiceText_Tradepost_3, {nullptr}}};

// Indexed by the list id that scripts pass, so entries can't be reordered freely. The second value
// is the item count and is written by hand: it must equal the length of the array beside it, since
// printing and measuring loop up to it. A count that is too large reads past the array, and one
// that is too small hides the last items. Adding a list also means raising MULTICHOICE_LIST_COUNT,
// as the array size is fixed by it.
static const MultichoiceListStruct sMultichoiceLists[MULTICHOICE_LIST_COUNT] = {
    {sMultichoiceList_YesNo, 2},                                  // 0
    {sMultichoiceList_Fennixlutions, 5},                          // 1
    {sMultichoiceList_TrainerCardIconTint, 4},                    // 2
    {sMultichoiceList_HOF_Quit, 2},                               // 3
    {sMultichoiceList_Eggs_Quit, 2},                              // 4
    {sMultichoiceList_Victories_Quit, 2},                         // 5
    {sMultichoiceList_HOF_Eggs_Quit, 3},                          // 6
    {sMultichoiceList_HOF_Victories_Quit, 3},                     // 7
    {sMultichoiceList_Eggs_Victories_Quit, 3},                    // 8
    {sMultichoiceList_HOF_Eggs_Victories_Quit, 4},                // 9
    {sMultichoiceList_Exit, 1},                                   // 10
    {sMultichoiceList_Exit, 1},                                   // 11
    {sMultichoiceList_Exit, 1},                                   // 12
    {sMultichoiceList_BikeShop, 2},                               // 13
    {sMultichoiceList_GameCornerCritterPrizes, 6},                // 14
    {sMultichoiceList_TrainerSchoolWhiteboard, 6},                // 15
    {sMultichoiceList_YesNoInfo, 3},                              // 16
    {sMultichoiceList_SingleDoubleMultiInfoExit, 5},              // 17
    {sMultichoiceList_YesNoInfo2, 3},                             // 18
    {sMultichoiceList_ChallengeInfoExit, 3},                      // 19
    {sMultichoiceList_RooftopB1F, 3},                             // 20
    {sMultichoiceList_Helix, 2},                                  // 21
    {sMultichoiceList_Dome, 2},                                   // 22
    {sMultichoiceList_Amber, 2},                                  // 23
    {sMultichoiceList_HelixAmber, 3},                             // 24
    {sMultichoiceList_DomeAmber, 3},                              // 25
    {sMultichoiceList_JadefordVendingMachine, 4},                 // 26
    {sMultichoiceList_GameCornerCoinPurchaseCounter, 3},          // 27
    {sMultichoiceList_Excellent_NotSoBad, 2},                     // 28
    {sMultichoiceList_RightLeft, 2},                              // 29
    {sMultichoiceList_GameCornerTMPrizes, 6},                     // 30
    {sMultichoiceList_DeptStoreElevator, 6},                      // 31
    {sMultichoiceList_ThirstyGirlFreshWater, 2},                  // 32
    {sMultichoiceList_ThirstyGirlSodaPop, 2},                     // 33
    {sMultichoiceList_ThirstyGirlFreshWaterSodaPop, 3},           // 34
    {sMultichoiceList_ThirstyGirlLemonade, 2},                    // 35
    {sMultichoiceList_ThirstyGirlFreshWaterLemonade, 3},          // 36
    {sMultichoiceList_ThirstyGirlSodaPopLemonade, 3},             // 37
    {sMultichoiceList_ThirstyGirlFreshWaterSodaPopLemonade, 4},   // 38
    {sMultichoiceList_TradeCenter_Duelhall, 3},                   // 39
    {sMultichoiceList_Link_Wireless, 3},                          // 40
    {sMultichoiceList_GameCornerBattleItemPrizes, 6},             // 41
    {sMultichoiceList_VexorHideoutElevator, 4},                   // 42
    {sMultichoiceList_LinkedDirectUnion, 4},                      // 43
    {sMultichoiceList_Island23, 3},                               // 44
    {sMultichoiceList_Island13, 3},                               // 45
    {sMultichoiceList_Island12, 3},                               // 46
    {sMultichoiceList_TradeDuelhallCrush, 4},                     // 47
    {sMultichoiceList_48, 3},                                     // 48
    {sMultichoiceList_CritterjumpTrirunner, 3},                   // 49
    {sMultichoiceList_TradeDuelhall_2, 3},                        // 50
    {sMultichoiceList_Mushrooms, 2},                              // 51
    {sMultichoiceList_TradeDuelhallBlankCrush, 5},                // 52
    {sMultichoiceList_TradeDuelhallBlank, 4},                     // 53
    {sMultichoiceList_QuenbyUmbilo, 3},                           // 54
    {sMultichoiceList_QuenbyMarrowcay, 3},                        // 55
    {sMultichoiceList_QuenbyUmbiloMarrowcay, 4},                  // 56
    {sMultichoiceList_Wavehorse123, 4},                           // 57
    {sMultichoiceList_WavehorseP23, 4},                           // 58
    {sMultichoiceList_WavehorseP13, 4},                           // 59
    {sMultichoiceList_WavehorseP12, 4},                           // 60
    {sMultichoiceList_WavehorsePortvale, 2},                      // 61
    {sMultichoiceList_62, 3},                                     // 62
    {sMultichoiceList_JoinOrLead, 3},                             // 63
    {sMultichoiceList_TrainerTowerMode, 5},                       // 64
    {sMultichoiceList_OnlinePlayer, 4},                           // 65
    {sMultichoiceList_GlobalTrade, 4},                            // 66
    {sMultichoiceList_Tradepost, 4},                              // 67
};

PC_ASSET_DATA(u8, sDescription_CableClub_Trade, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_CableClub_Battle, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_CableClub_Cancel, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_WirelessCenter_Trade, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_WirelessCenter_Battle, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_WirelessCenter_Crush, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_DATA(u8, sDescription_WirelessCenter_Cancel, MULTICHOICE_DESCRIPTION_CAPACITY);

// Runs parallel to list 39: entry n describes item n. The count for these pointers is stated
// separately in DescriptionsOf, so both have to change together.
static const u8 *const sDescriptionPtrs_CableClub_TradeBattleCancel[] = {
    sDescription_CableClub_Trade, sDescription_CableClub_Battle, sDescription_CableClub_Cancel};
// Runs parallel to list 47, whose four items include one more activity than the three-item list
// 50. The Cancel text therefore stands at index 3 here.
static const u8 *const sDescriptionPtrs_WirelessCenter_TradeBattleCrushCancel[] = {
    sDescription_WirelessCenter_Trade, sDescription_WirelessCenter_Battle, sDescription_WirelessCenter_Crush,
    sDescription_WirelessCenter_Cancel};
// Runs parallel to list 50 and reuses three of the wireless texts. Leaving out Crush moves Cancel
// to index 2, which is why lists 47 and 50 can't share one pointer array.
static const u8 *const sDescriptionPtrs_WirelessCenter_TradeBattleCancel[] = {
    sDescription_WirelessCenter_Trade, sDescription_WirelessCenter_Battle, sDescription_WirelessCenter_Cancel};

// CreatePCMenuWindow recognises this row by its address, not by its contents, because it is
// printed through the function that handles the player's name.
PC_ASSET_DATA(u8, gText_SPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TobinSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SomeoneSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ProfElderSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HallOfFame_2, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LogOff, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Other, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Exit, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, Text_AccessWhichPC, MULTICHOICE_DESCRIPTION_CAPACITY);

PC_ASSET_DATA(u8, sWavehorseDest_Portvale, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island1, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island2, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island3, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island4, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island5, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island6, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sWavehorseDest_Island7, SCRIPT_MENU_TEXT_CAPACITY);
// Indexed by destination number, from 0 for Portvale to 7 for Island 7. The ferry menu draws from
// this table and GetSelectedWavehorseDestination returns the same numbers, so the order is shared
// with the scripts that act on them.
const u8 *const sWavehorseDestStrings[WAVEHORSE_DEST_COUNT] = {
    sWavehorseDest_Portvale, sWavehorseDest_Island1, sWavehorseDest_Island2, sWavehorseDest_Island3,
    sWavehorseDest_Island4, sWavehorseDest_Island5, sWavehorseDest_Island6, sWavehorseDest_Island7};

PC_ASSET_DATA(u8, sFossilPic_Helix, FOSSIL_PIC_SIZE);
PC_ASSET_DATA(u8, sFossilPic_Dome, FOSSIL_PIC_SIZE);
// Sixteen colours of two bytes each, which is the 32 bytes that OpenMuseumFossilPic passes to
// LoadPalette.
PC_ASSET_DATA(u16, sFossilPal_Helix, 16);
PC_ASSET_DATA(u16, sFossilPal_Dome, 16);
// The script that QL_DestroyAbortedDisplay sets up when a display is dropped.
PC_ASSET_DATA(u8, EventScript_ReleaseEnd, EVENT_SCRIPT_RELEASE_END_SIZE);

// Window height in tiles by item count.
static const u8 sMCWindowHeights[9] = {1, 2, 4, 6, 7, 9, 11, 13, 14};

// Background 1, foreground 2, shadow 3.
static const u8 sMenuTextColors[3] = {1, 2, 3};

// Countdown read by Task_MultichoiceMenu_HandleInput. It is one global, not a task field, so the
// functions that start that task set it first: 12 for the described lists and 0 for the others. A
// new starter that forgot this would inherit whatever was left.
u8 sDelay;

// Returns the table entry, or null for an id past the end: with 68 lists, 67 is the last that
// works. Callers test for null before reading the items.
const MultichoiceListStruct *GetMultichoiceList(u8 listId)
{
    return listId < MULTICHOICE_LIST_COUNT ? &sMultichoiceLists[listId] : nullptr;
}

// The description texts of a list with descriptions, and their count.
static const u8 *const *DescriptionsOf(u8 list, u8 *count)
{
    // The count is written in each branch, also in the default one, so the caller's variable is
    // set even when no texts exist. The returned pointer belongs to static storage and must not be
    // freed.
    switch (list)
    {
    case MC_LIST_CABLE_CLUB:
        *count = 3;
        return sDescriptionPtrs_CableClub_TradeBattleCancel;
    case MC_LIST_WIRELESS_4:
        *count = 4;
        return sDescriptionPtrs_WirelessCenter_TradeBattleCrushCancel;
    case MC_LIST_WIRELESS_3:
        *count = 3;
        return sDescriptionPtrs_WirelessCenter_TradeBattleCancel;
    default:
        *count = 0;
        return nullptr;
    }
}

// --- Window helpers ---

u8 CreateWindowFromRect(u8 left, u8 top, u8 width, u8 height)
{
    // The rectangle names the corner of the frame, while the window itself is the area inside it.
    // The shift by one tile leaves room for the border: a request at 17, 0 places the contents at
    // column 18, row 1. Width and height are those of the contents.
    WindowTemplate tmpl = SetWindowTemplateFields(0, (u8)(left + 1), (u8)(top + 1), width, height,
                                                  MC_WINDOW_PALETTE, MC_WINDOW_BASE_TILE);
    u8 windowId = (u8)AddWindow(&tmpl);
    // Puts the window in the tilemap buffer. The callers here draw the border and text afterwards;
    // menus also schedule the copy of that buffer to video memory.
    PutWindowTilemap(windowId);
    return windowId;
}

// Takes down the contents and the frame, then gives the window back. RemoveWindow comes last
// because the two calls before it still need a valid window id; afterwards the id may belong to
// another window.
void DestroyScriptMenuWindow(u8 windowId)
{
    ClearWindowTilemap(windowId);
    ClearStdWindowAndFrameToTransparent(windowId, TRUE);
    RemoveWindow(windowId);
}

// Rounds a pixel width up to whole tiles of 8 pixels: 40 pixels give 47 / 8 = 5 tiles, and 41 give
// 48 / 8 = 6. Without the added 7 the end of a text would be cut off. An empty width stays 0.
u8 GetStringTilesWide(const u8 *text)
{
    return (u8)((GetStringWidth(FONT_NORMAL_COPY_1, text, 0) + 7) / 8);
}

// Finds the widest item in tiles. A count of 0 returns 0. It measures with FONT_NORMAL_COPY_1, the
// font the grid prints in, whereas the vertical menu measures with its own list font.
u8 GetMenuWidthFromList(const MenuAction *items, u8 count)
{
    u8 width = 0;
    for (u8 i = 0; i < count; i++)
    {
        u8 w = GetStringTilesWide(items[i].text);
        if (w > width)
            width = w;
    }
    return width;
}

// Looks up the height in tiles. For 1 to 8 items the table holds count times 14 pixels, rounded up
// to tiles: 3 items need 42 pixels and get 6 tiles, 4 need 56 and get exactly 7. A count of 9 or
// more is outside the table and yields 1, so a longer list needs more entries there.
u8 GetMCWindowHeight(u8 count)
{
    return count < sizeof(sMCWindowHeights) ? sMCWindowHeights[count] : 1;
}

// --- Vertical lists ---

#define tIgnoreB data[4]
// These names are slots in the task's data array, shared by vertical lists, the PC menu and the
// ferry menu. Each of those starters fills the slots itself after CreateTask.
#define tWrapAround data[5]
#define tWindowId data[6]
#define tListId data[7]

// Declared early because CreateMCMenuInputHandlerTask passes the task function before its body
// appears.
static void Task_MultichoiceMenu_HandleInput(u8 taskId);

// Tests the answer, not the script engine: it returns FALSE while a menu is still waiting with
// SCRIPT_MENU_RESULT_OPEN, and TRUE once any other value has been stored.
bool8 IsScriptActive(void)
{
    return gSpecialVar_Result != SCRIPT_MENU_RESULT_OPEN;
}

// Shows the text for the item under the cursor in window 0. It reads the position from the menu
// system, so Menu_InitCursor must have run for the new menu first; otherwise the position could
// belong to an earlier one. Lists with no descriptions leave window 0 untouched.
void MultiChoicePrintHelpDescription(u8 list)
{
    u8 count;
    const u8 *const *texts = DescriptionsOf(list, &count);
    if (texts == nullptr)
        return;
    u8 cursor = Menu_GetCursorPos();
    // Keeps the cursor inside the text array, since the count here is kept apart from the item
    // count of the list.
    if (cursor >= count)
        return;
    // The old description is painted over first, as a shorter new text would otherwise leave its
    // remains visible.
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    AddTextPrinterParameterized3(0, FONT_NORMAL, 0, 0, sMenuTextColors, 0, texts[cursor]);
}

// Starts the input task for a menu that is already drawn and whose cursor is set. It stores what
// the task needs later, and the first description is printed at once instead of waiting for a key
// press.
void CreateMCMenuInputHandlerTask(u8 ignoreB, u8 count, u8 windowId, u8 list)
{
    // The three described lists hold input back for 12 runs of the task; others respond on the
    // first run in which no palette fade is active.
    sDelay = (list == MC_LIST_CABLE_CLUB || list == MC_LIST_WIRELESS_4 || list == MC_LIST_WIRELESS_3)
                 ? MC_DESCRIPTION_DELAY
                 : 0;
    u8 taskId = CreateTask(Task_MultichoiceMenu_HandleInput, SCRIPT_MENU_TASK_PRIORITY);
    // With no free task slot there is no index to write to, so the fields are skipped.
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].tIgnoreB = ignoreB;
        // Short lists stop at their ends and longer ones run round: 3 items stop, 4 wrap from the
        // last to the first.
        gTasks[taskId].tWrapAround = count > 3;
        gTasks[taskId].tWindowId = windowId;
        gTasks[taskId].tListId = list;
    }
    MultiChoicePrintHelpDescription(list);
}

// Runs until an answer is accepted. It waits out palette fades and the starting delay, lets the
// menu code move the cursor, and then either returns to be called again or closes the menu. The
// result has to be stored before ScriptContext_Enable, because the script may read it as soon as
// it continues.
static void Task_MultichoiceMenu_HandleInput(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Leaving before the countdown means the delay is not used up during a fade; the two waits
    // follow one another.
    if (gPaletteFade.active)
        return;
    if (sDelay != 0)
    {
        sDelay--;
        return;
    }
    // The answer is signed, since besides item positions it can hold the special values for no
    // choice and for B, which are tested below before the cast to u16.
    s8 input = task->tWrapAround ? Menu_ProcessInput() : Menu_ProcessInputNoWrapAround();
    // Comes after the input call, so the cursor has already moved and the text matches the new
    // item.
    if (gMain.newKeys & (DPAD_UP | DPAD_DOWN))
        MultiChoicePrintHelpDescription((u8)task->tListId);
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        // The menu simply stays open: no sound, no result, and the task runs again.
        if (task->tIgnoreB)
            return;
        PlaySE(SE_SELECT);
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
    }
    else
    {
        // The item's position in the list becomes the answer, counted from 0.
        gSpecialVar_Result = (u16)input;
    }
    // The window id is kept in the task's data, so the window is removed while the task still
    // exists.
    DestroyScriptMenuWindow((u8)task->tWindowId);
    DestroyTask(taskId);
    ScriptContext_Enable();
}

// Tells whether the shared vertical input task is running. Since the PC menu and the ferry menu
// use that task too, an open one of those also counts as a running multiple-choice menu.
static bool8 MultichoiceTaskRuns(void)
{
    return FuncIsActiveTask(Task_MultichoiceMenu_HandleInput);
}

// Sizes, places and draws a vertical list, then starts its input task. The caller is expected to
// have stored SCRIPT_MENU_RESULT_OPEN already, as this function never writes the result. An
// unknown list id returns before anything is drawn.
void DrawVerticalMultichoiceMenu(u8 left, u8 top, u8 list, u8 ignoreB, u8 initialCursor)
{
    const MultichoiceListStruct *entry = GetMultichoiceList(list);
    if (entry == nullptr)
        return;
    // ignoreB carries two separate bits. Bit 1 skips the quest log check and forces the menu to be
    // drawn; bit 0 is what really disables the B button and is passed on alone further down. A
    // value of 3 does both, and 2 still lets B cancel.
    if (!(ignoreB & 2) && QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return;
    u8 count = entry->count;
    u8 column;
    u8 width;
    if (count == 0)
    {
        // An empty list has no text to measure, so it gets a fixed width of 2. The column stops at
        // 27, so that the two tiles end at column 28: a left of 26 or more gives 27.
        column = (u8)(left + 1 > 27 ? 27 : left + 1);
        width = 2;
    }
    else
    {
        // Measured in pixels over the whole list and rounded once at the end, unlike the grid,
        // which rounds each item to tiles.
        s32 widest = 0;
        for (u8 i = 0; i < count; i++)
        {
            s32 w = GetStringWidth(MC_LIST_FONT, entry->list[i].text, 0);
            if (w > widest)
                widest = w;
        }
        // Turns pixels into tiles with room to spare, because the text starts 8 pixels in to leave
        // space for the cursor. A widest text of 48 pixels gives 57 / 8 = 7, plus 1 makes 8 tiles,
        // or 64 pixels.
        width = (u8)((widest + 9) / 8 + 1);
        // Keeps the last column of the contents at 28 or less, leaving one more for the frame.
        // With a width of 8, left 20 gives 28 and the window starts at 21; left 22 would give 30,
        // so the window is pulled back to 29 - 8 = 21.
        column = left + width < 29 ? (u8)(left + 1) : (u8)(29 - width);
    }
    // A starting position past the end becomes the last item: 5 in a list of 3 becomes 2. The test
    // for an empty list matters, as 0 - 1 would turn into 255.
    if (initialCursor >= count && count != 0)
        initialCursor = (u8)(count - 1);
    // The row is moved down by one for the frame, as the column was above. This function builds
    // its own template instead of calling CreateWindowFromRect because its column has already been
    // shifted and limited.
    WindowTemplate tmpl = SetWindowTemplateFields(0, column, (u8)(top + 1), width, GetMCWindowHeight(count),
                                                  MC_WINDOW_PALETTE, MC_WINDOW_BASE_TILE);
    u8 windowId = (u8)AddWindow(&tmpl);
    PutWindowTilemap(windowId);
    DrawStdWindowFrame(windowId, FALSE);
    // Text and cursor use the same font, top offset of 2 and line height of 14, and that is what
    // keeps the cursor level with the items. Change one call and the other has to follow: item 2
    // starts at 2 + 2 * 14 = 30 pixels in both.
    MultichoiceList_PrintItems(windowId, MC_LIST_FONT, 8, 2, MC_LINE_HEIGHT, count, entry->list, 0, 2);
    Menu_InitCursor(windowId, MC_LIST_FONT, 0, 2, MC_LINE_HEIGHT, count, initialCursor);
    // Must follow Menu_InitCursor, since it prints the description for the current cursor position
    // straight away.
    CreateMCMenuInputHandlerTask(ignoreB & 1, count, windowId, list);
    ScheduleBgCopyTilemapToVram(0);
}

// Opens a vertical menu with the cursor on a chosen item. FALSE means no menu was requested, with
// the cancel value stored as the answer, so the script does not find the open marker. TRUE means
// the request was passed on and the result stays open until the input task answers.
bool8 ScriptMenu_MultichoiceWithDefault(u8 left, u8 top, u8 list, u8 ignoreB, u8 defaultChoice)
{
    // The menu system here works with one running vertical menu, so a second request is turned
    // away instead of starting another input task beside the first.
    if (MultichoiceTaskRuns())
    {
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
        return FALSE;
    }
    // Tested before the result is marked open: the drawing function would just return for such an
    // id, and no task would ever replace the open marker.
    if (list >= MULTICHOICE_LIST_COUNT)
    {
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
        return FALSE;
    }
    // Stored ahead of the drawing call, so that an answer from an earlier menu can't be taken for
    // this one.
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    DrawVerticalMultichoiceMenu(left, top, list, ignoreB, defaultChoice);
    return TRUE;
}

bool8 ScriptMenu_Multichoice(u8 left, u8 top, u8 list, u8 ignoreB)
{
    return ScriptMenu_MultichoiceWithDefault(left, top, list, ignoreB, 0);
}

// --- Yes/no ---

#define tYesNoTimer data[2]
// Number of task runs before the yes/no box accepts input, which keeps the key press that led to
// it from answering it straight away.
#define YES_NO_DELAY 5

// Waits five runs and then reads the box. The menu call used here clears the box itself when a
// choice is made, so unlike the list tasks this one has no window to remove and stores no window
// id.
static void Task_HandleYesNoInput(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The counter is never set by ScriptMenu_YesNo; it relies on the data of a new task starting
    // at zero. Runs with 0 to 4 in it only count, and input is first read when it holds 5.
    if (task->tYesNoTimer < YES_NO_DELAY)
    {
        task->tYesNoTimer++;
        return;
    }
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case MENU_NOTHING_CHOSEN:
        return;
    // The answer is turned round: the first row, yes, is cursor position 0 but gives the script 1.
    case 0:
        gSpecialVar_Result = 1;
        break;
    // The second row and the B button both end here, so a script can't tell them apart: either way
    // the answer is 0, and B can't be disabled.
    default:
        PlaySE(SE_SELECT);
        gSpecialVar_Result = 0;
        break;
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

// Opens the yes/no box with the cursor on yes. While one is already waiting, the call returns
// FALSE with 0, the same value as an answer of no. Otherwise it returns TRUE, also when the quest
// log takes the place of the box, in which case no input task is started here.
bool8 ScriptMenu_YesNo(void)
{
    if (FuncIsActiveTask(Task_HandleYesNoInput))
    {
        gSpecialVar_Result = 0;
        return FALSE;
    }
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return TRUE;
    DisplayYesNoMenuDefaultYes();
    CreateTask(Task_HandleYesNoInput, SCRIPT_MENU_TASK_PRIORITY);
    return TRUE;
}

// --- Grids ---

#define tGridIgnoreB data[4]
// The grid task uses the same slots for the B rule and the window as the vertical task, but has no
// wrap or list slot, as it shows no descriptions.
#define tGridWindowId data[6]

// The grid counterpart of the vertical input task. It closes in the same order, storing the
// result, removing the window, then the task, then waking the script, but it has no starting delay
// and does not wait for palette fades. sDelay plays no part here.
static void Task_MultichoiceGridMenu_HandleInput(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s8 input = Menu_ProcessInputGridLayout();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        if (task->tGridIgnoreB)
            return;
        PlaySE(SE_SELECT);
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
    }
    else
    {
        // The answer is one running number for the whole grid, taken directly from the menu code,
        // not a pair of row and column.
        gSpecialVar_Result = (u16)input;
    }
    DestroyScriptMenuWindow((u8)task->tGridWindowId);
    DestroyTask(taskId);
    ScriptContext_Enable();
}

// Opens a menu laid out in columns of equal width, each as wide as the widest item. An unknown
// list, no columns or a grid that is already open gives FALSE and the cancel value. The position
// of the first item follows from the same font and cell sizes being passed to the print and cursor
// calls.
bool8 ScriptMenu_MultichoiceGrid(u8 left, u8 top, u8 list, u8 ignoreB, u8 columns)
{
    const MultichoiceListStruct *entry = GetMultichoiceList(list);
    // The column test protects the division below, and the null test protects the reads of the
    // entry.
    if (FuncIsActiveTask(Task_MultichoiceGridMenu_HandleInput) || entry == nullptr || columns == 0)
    {
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
        return FALSE;
    }
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return TRUE;
    u8 width = GetMenuWidthFromList(entry->list, entry->count);
    // Whole rows only, as the division rounds down: 6 items in 2 columns make 3 rows, so lists
    // should fill their last row.
    u8 rows = (u8)(entry->count / columns);
    // The task is claimed before the window, so if no slot is free there is nothing drawn that
    // would need to be taken back.
    u8 taskId = CreateTask(Task_MultichoiceGridMenu_HandleInput, SCRIPT_MENU_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
        return FALSE;
    }
    // Each column is one tile wider than the widest text, and each row is two tiles high. With
    // texts of 5 tiles, 2 columns and 3 rows the contents measure 12 by 6 tiles.
    u8 windowId = CreateWindowFromRect(left, top, (u8)(columns * (width + 1)), (u8)(rows * 2));
    gTasks[taskId].tGridIgnoreB = ignoreB;
    gTasks[taskId].tGridWindowId = windowId;
    SetStdWindowBorderStyle(windowId, FALSE);
    // The column step in pixels is the tile width from above times 8: for texts of 5 tiles, 5 * 8
    // + 8 = 48 pixels, or 6 tiles. The row step of 16 likewise matches two tiles.
    MultichoiceGrid_PrintItems(windowId, FONT_NORMAL_COPY_1, (u8)(width * 8 + 8), 16, columns, rows, entry->list);
    MultichoiceGrid_InitCursor(windowId, FONT_NORMAL_COPY_1, 0, 1, (u8)(width * 8 + 8), columns, rows, 0);
    ScheduleBgCopyTilemapToVram(0);
    return TRUE;
}

// --- PC menu ---

static void CreatePCMenuWindow(void)
{
    // The PC menu is built by hand and not from sMultichoiceLists, because its rows depend on
    // story flags and one row holds the player's name. The rows are gathered first, so that the
    // window height and the cursor range follow from what will really be shown.
    u8 cursorWidth = GetMenuCursorDimensionByFont(FONT_NORMAL, 0);
    u8 labelTiles = (u8)((GetStringWidth(FONT_NORMAL_COPY_1, gText_SPc, 0) + 7) / 8);
    u8 width;
    // Chooses between 13 and 14 tiles: a label of 9 or 10 tiles needs the wider box, and so does
    // the extra row that appears with the FLAG_SYS_CRITTERDEX_GET flag.
    if (labelTiles == 9 || labelTiles == 10)
        width = 14;
    else
        width = FlagGet(FLAG_SYS_CRITTERDEX_GET) ? 14 : 13;
    // Five is the longest case: two rows that are always there, two added after the game is
    // cleared, and the log-off row.
    const u8 *rows[5];
    u8 count = 0;
    // The first row stays in the same place whichever name it shows, so the answer 0 means the
    // same storage row before and after the flag is set.
    rows[count++] = FlagGet(FLAG_SYS_MET_TOBIN) ? gText_TobinSPc : gText_SomeoneSPc;
    rows[count++] = gText_SPc;
    u8 height;
    // Tested first, since it adds both extra rows. The heights are two tiles for each row,
    // counting the log-off row added below: 5 rows take 10 tiles, 4 take 8 and 3 take 6.
    if (FlagGet(FLAG_SYS_GAME_CLEAR))
    {
        rows[count++] = gText_ProfElderSPc;
        rows[count++] = gText_HallOfFame_2;
        height = 10;
    }
    else if (FlagGet(FLAG_SYS_CRITTERDEX_GET))
    {
        rows[count++] = gText_ProfElderSPc;
        height = 8;
    }
    else
    {
        height = 6;
    }
    // Added last, so its answer changes with the flags: 2, 3 or 4. A script that handles the
    // answers has to allow for that, and for B, which gives the cancel value.
    rows[count++] = gText_LogOff;
    u8 windowId = CreateWindowFromRect(0, 0, width, height);
    SetStdWindowBorderStyle(windowId, FALSE);
    for (u8 i = 0; i < count; i++)
    {
        // Compares addresses, which works because the row was filled from this same object. The
        // player's row goes through the printer that takes a format with the name; the rest are
        // printed as they stand.
        if (rows[i] == gText_SPc)
            Menu_PrintFormatIntlPlayerName(windowId, gText_SPc, cursorWidth, (u16)(i * 16 + 2));
        else
            AddTextPrinterParameterized(windowId, FONT_NORMAL, rows[i], cursorWidth, (u8)(i * 16 + 2), 0xFF,
                                        nullptr);
    }
    // The top of 2 and step of 16 are those used for the text, row i starting at i * 16 + 2.
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, count, 0);
    // The shared input task reads this, so it is cleared here; the PC menu answers without the
    // delay of the described lists.
    sDelay = 0;
    u8 taskId = CreateTask(Task_MultichoiceMenu_HandleInput, SCRIPT_MENU_TASK_PRIORITY);
    if (taskId != TASK_NONE)
    {
        // B always closes this menu. With three rows the cursor stops at the ends, and with four
        // or five it wraps.
        gTasks[taskId].tIgnoreB = FALSE;
        gTasks[taskId].tWrapAround = count > 3;
        gTasks[taskId].tWindowId = windowId;
        // Not a list from the table, so the input task finds no descriptions and leaves window 0,
        // where the prompt is printed, alone.
        gTasks[taskId].tListId = MULTICHOICE_NO_LIST;
    }
    ScheduleBgCopyTilemapToVram(0);
}

// Refuses to open while the shared input task is running, whether that is a list, the ferry menu
// or another PC menu. Unlike the multiple-choice functions it does not ask the quest log first.
bool8 CreatePCMenu(void)
{
    if (MultichoiceTaskRuns())
    {
        gSpecialVar_Result = SCRIPT_MENU_RESULT_CANCEL;
        return FALSE;
    }
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    CreatePCMenuWindow();
    return TRUE;
}

// Loads the frame and prints the question into window 0, the same window the list descriptions
// use. It neither waits nor touches the result; the menu is opened by a separate call.
void ScriptMenu_DisplayPCStartupPrompt(void)
{
    LoadMessageBoxAndFrameGfx(0, TRUE);
    AddTextPrinterParameterized3(0, FONT_NORMAL, 0, 1, sMenuTextColors, 0, Text_AccessWhichPC);
}

// --- Picture boxes ---

#define tPicState data[0]
// Slots used by both picture box tasks. Keeping one layout lets FreePicSprite, RunPicBox and
// QL_DestroyAbortedDisplay work on either box.
#define tPicSpecies data[1]
#define tPicSpriteId data[2]
#define tPicWindowId data[5]

// The order of the states matters, not just their names: QL_DestroyAbortedDisplay treats anything
// below PICBOX_REMOVE_WINDOW as a box that may still hold its sprite. A new state has to be placed
// on the correct side of it.
enum
{
    PICBOX_FRAME,
    PICBOX_SHOWN,
    PICBOX_FREE_SPRITE,
    PICBOX_REMOVE_WINDOW,
};

// Releases the picture and marks the slot with SPRITE_NONE, which makes a second call do nothing.
// That is needed because QL_DestroyAbortedDisplay can free the sprite while the task is still
// running and may reach its own freeing step later. A box that never got a sprite is covered by
// the same test.
static void FreePicSprite(Task *task, bool8 fossil)
{
    if (task->tPicSpriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[task->tPicSpriteId];
    if (fossil)
    {
        // A fossil's tiles were loaded under a tag of their own, so destroying the sprite is not
        // enough: the tiles are freed by that tag once nothing draws them.
        DestroySprite(sprite);
        FreeSpriteTilesByTag(FOSSIL_PIC_TAG);
    }
    else
    {
        // The matrix is found through the sprite, so it is released while the sprite is still
        // intact.
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
    }
    task->tPicSpriteId = SPRITE_NONE;
}

// One step of the life of a picture box, run by both tasks. The border is drawn on the first run,
// then the box rests until a hide function moves the state on. Sprite and window are released on
// two successive runs, sprite first, so the picture is gone before its frame.
static void RunPicBox(u8 taskId, bool8 fossil)
{
    Task *task = &gTasks[taskId];
    switch (task->tPicState)
    {
    case PICBOX_FRAME:
        SetStdWindowBorderStyle((u8)task->tPicWindowId, TRUE);
        task->tPicState = PICBOX_SHOWN;
        break;
    // Nothing moves the box out of this state from within; ScriptMenu_HideCritterPic or
    // CloseMuseumFossilPic has to set the next one.
    case PICBOX_SHOWN:
        break;
    case PICBOX_FREE_SPRITE:
        FreePicSprite(task, fossil);
        task->tPicState = PICBOX_REMOVE_WINDOW;
        break;
    // Reached with PICBOX_REMOVE_WINDOW. The window goes before the task, whose data holds its id.
    default:
        DestroyScriptMenuWindow((u8)task->tPicWindowId);
        DestroyTask(taskId);
        break;
    }
}

// Two thin task functions exist because boxes are looked up by function address. With one shared
// function, FindTaskIdByFunc could not tell a creature box from a fossil box, nor which way its
// sprite must be freed.
static void Task_ScriptShowCritterPic(u8 taskId)
{
    RunPicBox(taskId, FALSE);
}

static void Task_ScriptShowFossilPic(u8 taskId)
{
    RunPicBox(taskId, TRUE);
}

// Creates the task and the window around a sprite made by the caller. On TASK_NONE nothing has
// been created and the sprite still belongs to the caller, which must free it; on success the task
// owns it from then on.
static u8 StartPicBox(TaskFunc func, u8 spriteId, u16 species, u8 x, u8 y)
{
    u8 taskId = CreateTask(func, SCRIPT_MENU_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    gTasks[taskId].tPicState = PICBOX_FRAME;
    gTasks[taskId].tPicSpecies = (s16)species;
    gTasks[taskId].tPicSpriteId = spriteId;
    // Eight by eight tiles, or 64 by 64 pixels, with the frame outside that.
    gTasks[taskId].tPicWindowId = CreateWindowFromRect(x, y, 8, 8);
    // A box without a sprite is allowed and stays an empty frame, but SPRITE_NONE must not be used
    // as an index. The dummy callback keeps the sprite still, and priority 0 puts it in front.
    if (spriteId != SPRITE_NONE)
    {
        gSprites[spriteId].callback = SpriteCallbackDummy;
        gSprites[spriteId].oam.priority = 0;
    }
    return taskId;
}

// Shows a creature's picture in a framed box. TRUE is also returned when the quest log replaces
// the display, and FALSE means a creature box is already open. The answer variable is not touched,
// as a picture asks nothing.
bool8 ScriptMenu_ShowCritterPic(u16 species, u8 x, u8 y)
{
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return TRUE;
    if (FuncIsActiveTask(Task_ScriptShowCritterPic))
        return FALSE;
    // The offset of 40 finds the middle of the box: one tile of frame plus half of eight tiles is
    // five tiles. With x = 10 the contents run from pixel 88 to 151, and the sprite is placed at
    // 120.
    u8 spriteId = CreateCritterSprite_PicBox(species, (s16)(x * 8 + 40), (s16)(y * 8 + 40));
    // The sprite was made before the task was known to exist, so a failed start has to take it
    // back here.
    if (StartPicBox(Task_ScriptShowCritterPic, spriteId, species, x, y) == TASK_NONE && spriteId != SPRITE_NONE)
        DestroySprite(&gSprites[spriteId]);
    return TRUE;
}

// Polled after a hide request. It turns TRUE once the task has removed the window and itself, so
// the script does not go on while the frame is still up.
static bool8 PicboxWait(void)
{
    return !FuncIsActiveTask(Task_ScriptShowCritterPic);
}

// Asks the task to close the box and returns the function to wait with. Null means there is no box
// and therefore nothing to wait for. The closing itself takes further task runs.
ScrNativeFunc ScriptMenu_HideCritterPic(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ScriptShowCritterPic);
    if (taskId == TASK_NONE)
        return nullptr;
    gTasks[taskId].tPicState = PICBOX_FREE_SPRITE;
    return PicboxWait;
}

// Closes the creature box within this one call, doing at once what the task spreads over several
// runs. There is nothing to wait for afterwards, and with no box open it does nothing.
void PicboxCancel(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ScriptShowCritterPic);
    if (taskId == TASK_NONE)
        return;
    FreePicSprite(&gTasks[taskId], FALSE);
    DestroyScriptMenuWindow((u8)gTasks[taskId].tPicWindowId);
    DestroyTask(taskId);
}

// Shape 0 with size 3 is a square of 64 by 64 pixels, which fills the 8 by 8 tiles of the box. The
// palette number must be the slot that OpenMuseumFossilPic loads the colours into.
static const OamData sFossilPicOam = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 3, .tileNum = 0, .priority = 0, .paletteNum = FOSSIL_PIC_PALETTE_SLOT, .affineParam = 0};

// Takes its arguments from script variables: 0x8004 holds the species, 0x8005 the column and
// 0x8006 the row. The picture is chosen before anything is loaded, so another species returns
// FALSE with nothing to undo. TRUE does not promise a visible picture, since the quest log may
// have replaced it or a sprite or task may have been unavailable.
bool8 OpenMuseumFossilPic(void)
{
    const u8 *pic;
    const u16 *pal;
    if (gSpecialVar_0x8004 == SPECIES_FOSSIL_HELIX)
    {
        pic = sFossilPic_Helix;
        pal = sFossilPal_Helix;
    }
    else if (gSpecialVar_0x8004 == SPECIES_FOSSIL_DOME)
    {
        pic = sFossilPic_Dome;
        pal = sFossilPal_Dome;
    }
    else
    {
        return FALSE;
    }
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return TRUE;
    // Also keeps the tag in order: a second box would load tiles under a tag that the first one
    // still uses and later frees.
    if (FuncIsActiveTask(Task_ScriptShowFossilPic))
        return FALSE;
    u8 x = (u8)gSpecialVar_0x8005;
    u8 y = (u8)gSpecialVar_0x8006;
    SpriteSheet sheet = {pic, FOSSIL_PIC_SIZE, FOSSIL_PIC_TAG};
    LoadSpriteSheet(&sheet);
    // Sprite colours start at 0x100 in the palette, with 16 for each slot, so slot 2, for
    // instance, would begin at 0x120.
    LoadPalette(pal, (u16)(0x100 + FOSSIL_PIC_PALETTE_SLOT * 16), 32);
    // No palette tag is given, because the colours were loaded directly and the sprite reaches
    // them through the palette number in sFossilPicOam.
    SpriteTemplate tmpl = {FOSSIL_PIC_TAG, SPRITE_TAG_NONE, &sFossilPicOam, gDummySpriteAnimTable, nullptr,
                           gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    u8 spriteId = CreateSprite(&tmpl, (s16)(x * 8 + 40), (s16)(y * 8 + 40), 0);
    // Without a sprite, FreePicSprite will return early and never reach the tiles, so they are
    // freed here.
    if (spriteId == SPRITE_NONE)
        FreeSpriteTilesByTag(FOSSIL_PIC_TAG);
    // Covers the remaining failure, a sprite but no task. Together with the test above, the tiles
    // are freed once in either case and otherwise left to the task.
    if (StartPicBox(Task_ScriptShowFossilPic, spriteId, gSpecialVar_0x8004, x, y) == TASK_NONE &&
        spriteId != SPRITE_NONE)
    {
        DestroySprite(&gSprites[spriteId]);
        FreeSpriteTilesByTag(FOSSIL_PIC_TAG);
    }
    return TRUE;
}

// Starts the closing of the fossil box and returns FALSE when none is open. The sprite, its tiles
// and the window go on later runs of the task.
bool8 CloseMuseumFossilPic(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ScriptShowFossilPic);
    if (taskId == TASK_NONE)
        return FALSE;
    gTasks[taskId].tPicState = PICBOX_FREE_SPRITE;
    return TRUE;
}

// Passed to QL_AvoidDisplay as the clean-up for a display that is not to be shown. It sets up the
// release script and frees the sprites of open picture boxes, but it ends neither their tasks nor
// their windows.
void QL_DestroyAbortedDisplay(void)
{
    ScriptContext_SetupScript(EventScript_ReleaseEnd);
    u8 taskId = FindTaskIdByFunc(Task_ScriptShowCritterPic);
    // From PICBOX_REMOVE_WINDOW on, the task has already released the sprite. The slot is set to
    // SPRITE_NONE by the call, so the task can still pass through its freeing step afterwards.
    if (taskId != TASK_NONE && gTasks[taskId].tPicState < PICBOX_REMOVE_WINDOW)
        FreePicSprite(&gTasks[taskId], FALSE);
    taskId = FindTaskIdByFunc(Task_ScriptShowFossilPic);
    if (taskId != TASK_NONE && gTasks[taskId].tPicState < PICBOX_REMOVE_WINDOW)
        FreePicSprite(&gTasks[taskId], TRUE);
}

// --- Ferry ---

void DrawWavehorseDestinationMenu(void)
{
    // Draws one of two pages of ferry destinations, leaving out the place where the player is.
    // 0x8004 holds the current place and 0x8005 is 1 for the second page. Below the destinations
    // come the rows for the other page and for leaving. GetSelectedWavehorseDestination repeats
    // the same row order to read the answer, so the two must be changed together.
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return;
    u8 current = (u8)gSpecialVar_0x8004;
    u8 first;
    u8 count;
    u8 top;
    u8 height;
    if (gSpecialVar_0x8005 == 1)
    {
        // The first page shows four destinations and skips the current one, so the second page
        // starts at 5 if that one was among 0 to 4, and otherwise at 4. From 2, the pages are 0,
        // 1, 3, 4 and 5, 6, 7; from 6, they are 0, 1, 2, 3 and 4, 5, 7.
        first = current < 5 ? 5 : 4;
        count = 3;
        top = 3;
        // Two tiles for each row: three destinations and two fixed rows make 10, and the four on
        // the other page make 12. With tops of 3 and 1, both windows end at the same row.
        height = 10;
    }
    else
    {
        first = 0;
        count = 4;
        top = 1;
        height = 12;
    }
    // One is taken from the top because CreateWindowFromRect adds it again for the frame.
    u8 windowId = CreateWindowFromRect(17, (u8)(top - 1), 11, height);
    SetStdWindowBorderStyle(windowId, FALSE);
    u8 cursorWidth = GetMenuCursorDimensionByFont(FONT_NORMAL, 0);
    u8 dest = first;
    for (u8 row = 0; row < count; row++)
    {
        // Tested on each row before printing, so the current place is passed over wherever it
        // falls. From 1, the first page steps 0, 2, 3, 4.
        if (dest == current)
            dest++;
        // Keeps the index inside the table of names; the replacement is the first destination that
        // is not the current one.
        if (dest >= WAVEHORSE_DEST_COUNT)
            dest = current == 0 ? 1 : 0;
        AddTextPrinterParameterized(windowId, FONT_NORMAL, sWavehorseDestStrings[dest], cursorWidth,
                                    (u8)(row * 16 + 2), 0xFF, nullptr);
        dest++;
    }
    // The two fixed rows follow directly after the destinations, so their answers depend on the
    // page: 3 and 4 on the second page, 4 and 5 on the first.
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_Other, cursorWidth, (u8)(count * 16 + 2), 0xFF,
                                nullptr);
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gOtherText_Exit, cursorWidth, (u8)((count + 1) * 16 + 2),
                                0xFF, nullptr);
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, (u8)(count + 2), 0);
    // Clears the shared countdown, so this menu takes input without the delay of the described
    // lists.
    sDelay = 0;
    u8 taskId = CreateTask(Task_MultichoiceMenu_HandleInput, SCRIPT_MENU_TASK_PRIORITY);
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].tIgnoreB = FALSE;
        // Always wraps, as the menu has five or six rows.
        gTasks[taskId].tWrapAround = TRUE;
        gTasks[taskId].tWindowId = windowId;
        gTasks[taskId].tListId = MULTICHOICE_NO_LIST;
    }
    ScheduleBgCopyTilemapToVram(0);
}

// Turns the row chosen in the ferry menu into a destination number, the marker for the other page,
// or cancel. It reads 0x8004 and 0x8005 again, so neither may change between drawing the menu and
// this call. The result variable itself is left as it was.
u8 GetSelectedWavehorseDestination(void)
{
    u16 answer = gSpecialVar_Result;
    u16 current = gSpecialVar_0x8004;
    // B gives this value directly and must be caught before the arithmetic below, which would take
    // it for a row.
    if (answer == SCRIPT_MENU_RESULT_CANCEL)
        return SCRIPT_MENU_RESULT_CANCEL;
    if (gSpecialVar_0x8005 == 1)
    {
        switch (answer)
        {
        // Each row of the second page is written out, with a step of one from the current place
        // on. From 5, the rows give 4, 6 and 7; from 7 they give 4, 5 and 6, the same as the
        // drawing loop.
        case 0: return current < 5 ? 5 : 4;
        case 1: return current < 6 ? 6 : 5;
        case 2: return current < 7 ? 7 : 6;
        case 3: return WAVEHORSE_DEST_OTHER;
        case 4: return SCRIPT_MENU_RESULT_CANCEL;
        default: return 0;
        }
    }
    // On the first page rows 0 to 3 are destinations, so 4 and 5 are the fixed rows.
    if (answer == 4)
        return WAVEHORSE_DEST_OTHER;
    if (answer == 5)
        return SCRIPT_MENU_RESULT_CANCEL;
    // Rows before the current place match their destination, and later ones are one ahead because
    // that place was skipped. From 2, row 1 gives 1 and row 2 gives 3; from 0, row 0 gives 1.
    return answer < current ? (u8)answer : (u8)(answer + 1);
}
