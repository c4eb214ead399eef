// The transitions from the field into a battle: the driver that plays the
// intro flashes and then the transition's own effect, the shared working
// record, and the drawing services the transitions share.
#pragma once
#include "vnt/types.h"

#define B_TRANSITION_BLUR 0
#define B_TRANSITION_SWIRL 1
#define B_TRANSITION_SHUFFLE 2
#define B_TRANSITION_BIG_CRITTERBALL 3
#define B_TRANSITION_CRITTERBALLS_TRAIL 4
#define B_TRANSITION_CLOCKWISE_WIPE 5
#define B_TRANSITION_RIPPLE 6
#define B_TRANSITION_WAVE 7
#define B_TRANSITION_SLICE 8
#define B_TRANSITION_WHITE_BARS_FADE 9
#define B_TRANSITION_GRID_SQUARES 10
#define B_TRANSITION_ANGLED_WIPES 11
#define B_TRANSITION_ISOLDE 12
#define B_TRANSITION_BRANNOCK 13
#define B_TRANSITION_MORWEN 14
#define B_TRANSITION_DRAVEN 15
#define B_TRANSITION_GARRON 16
#define B_TRANSITION_SPIRAL 17
#define B_TRANSITION_COUNT 18

// The working record of the transition that runs (null between two).
struct TransitionData
{
    volatile u8 vblankDma;   // buffer 0 is complete: the vertical blank may copy it
    u16 winIn;
    u16 winOut;
    u16 win0H;
    u16 win0V;
    u16 win1H;
    u16 win1V;
    u16 bldCnt;
    u16 bldAlpha;
    u16 bldY;
    s16 cameraX;
    s16 cameraY;
    s16 bg0HOfsOpponent;
    s16 bg0HOfsPlayer;
    s16 bg0VOfs;
    s16 counter;
    s16 data[11];
};
extern TransitionData *sTransitionData;

// Starts a transition on the field (the overworld keeps running under it).
// An id past the table plays the intro and then blacks the screen; with no
// heap for the record the screen goes black and the next poll is TRUE.
void BattleTransition_StartOnField(u8 transitionId);
// FALSE while it plays; then frees the record and ends the driver.
bool8 IsBattleTransitionDone(void);
// The driver task: data word 0 its state, 1 the transition id, 15 done.
void Task_BattleTransition(u8 taskId);

// The intro flashes: delays and step sizes towards gray and back, and the
// number of flashes (0 flashes once).
void CreateIntroTask(s16 fadeToGrayDelay, s16 fadeFromGrayDelay, s16 numFades, s16 fadeToGraySpeed,
                     s16 fadeFromGraySpeed);
bool8 IsIntroTaskDone(void);
// Every palette fully black.
void FadeScreenBlack(void);
// Sprites and palettes to the display; every transition's vertical blank
// begins with it.
void VBlankCB_BattleTransition(void);
// Background 0's tilemap and tiles in video memory.
void GetBg0TilesDst(u16 **tilemapPtr, u16 **tilesetPtr);
void GetBg0TilemapDst(u16 **tilesetPtr);
// bufSize entries of offset + Sin(index & 0xFF, amplitude), index stepping
// by frequency.
void SetSinWave(s16 *buffer, s16 offset, s16 index, s16 frequency, s16 amplitude, s16 bufSize);
// Window-0 ranges of 160 lines that cut out a disc (0x0A0A where empty).
void SetCircularMask(u16 *buffer, s16 x, s16 y, s16 radius);
// A line stepper over data[0..10]; TRUE once both axes reached their end.
void InitBlackWipe(s16 *data, s16 startX, s16 startY, s16 endX, s16 endY, s16 stepX, s16 stepY);
bool8 UpdateBlackWipe(s16 *data, bool8 xExact, bool8 yExact);
