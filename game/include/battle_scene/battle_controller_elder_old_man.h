// The tutorial controller: the player's battler in the first rival battle
// (the elder's commentary) and in the old man's catching demo (simulated
// choices); the first battle's one-time hint flags and the voice-over frame.
#pragma once
#include "vnt/types.h"

// Hint masks (byte 2 of the battle's simulated input state).
#define FIRST_BATTLE_HINT_INFLICTING_DAMAGE 0x01
#define FIRST_BATTLE_HINT_LOWERING_STATS 0x02
#define FIRST_BATTLE_HINT_KEEP_AN_EYE_ON_HP 0x04
#define FIRST_BATTLE_HINT_PARTY_MENU 0x08

// The mask's bits that are set (non-zero: that hint was shown). Outside a
// battle no hint is set, and setting one does nothing.
u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask);
// Marks the mask's hints as shown.
void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask);

// SetControllerToElderOrOldMan (battle_controllers.h) installs the resting
// state and clears the simulated input state.
void ElderOldManBufferRunCommand(void);
void ElderOldManBufferExecCompleted(void);
void ElderOldManDummy(void);

// The voice-over frame over rows 14-19 of layer 0, and the message box that
// removing it restores.
void BtlCtrl_DrawVoiceoverMessageFrame(void);
void BtlCtrl_RemoveVoiceoverMessageFrame(void);

// Controller functions of gActiveBattler: the elder's commentary over the
// darkened screen. Each completes the battler's command through its side's
// completion when it ends.
void PrintElderText_ForPetesSake(void);
void PrintElderText_KeepAnEyeOnHP(void);
void PrintElderText_InflictingDamageIsKey(void);
void PrintElderText_LoweringStats(void);
void PrintElderText_ElderNoRunningFromATrainer(void);
void PrintElderText_WinEarnsPrizeMoney(void);
void PrintElderText_HowDisappointing(void);
