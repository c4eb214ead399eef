// I/O register offsets of the emulated handheld (byte offsets into gPcIo) and
// the bits the host and the game share.
#pragma once
#include "vnt/types.h"

// Display
#define REG_OFFSET_DISPCNT 0x000
#define REG_OFFSET_DISPSTAT 0x004
#define REG_OFFSET_VCOUNT 0x006
#define REG_OFFSET_BG0CNT 0x008
#define REG_OFFSET_BG1CNT 0x00A
#define REG_OFFSET_BG2CNT 0x00C
#define REG_OFFSET_BG3CNT 0x00E
#define REG_OFFSET_BG0HOFS 0x010
#define REG_OFFSET_BG0VOFS 0x012
#define REG_OFFSET_BG1HOFS 0x014
#define REG_OFFSET_BG1VOFS 0x016
#define REG_OFFSET_BG2HOFS 0x018
#define REG_OFFSET_BG2VOFS 0x01A
#define REG_OFFSET_BG3HOFS 0x01C
#define REG_OFFSET_BG3VOFS 0x01E
#define REG_OFFSET_BG2PA 0x020
#define REG_OFFSET_BG2PB 0x022
#define REG_OFFSET_BG2PC 0x024
#define REG_OFFSET_BG2PD 0x026
#define REG_OFFSET_BG2X 0x028
#define REG_OFFSET_BG2Y 0x02C
#define REG_OFFSET_BG3PA 0x030
#define REG_OFFSET_BG3PB 0x032
#define REG_OFFSET_BG3PC 0x034
#define REG_OFFSET_BG3PD 0x036
#define REG_OFFSET_BG3X 0x038
#define REG_OFFSET_BG3Y 0x03C
#define REG_OFFSET_WIN0H 0x040
#define REG_OFFSET_WIN1H 0x042
#define REG_OFFSET_WIN0V 0x044
#define REG_OFFSET_WIN1V 0x046
#define REG_OFFSET_WININ 0x048
#define REG_OFFSET_WINOUT 0x04A
#define REG_OFFSET_MOSAIC 0x04C
#define REG_OFFSET_BLDCNT 0x050
#define REG_OFFSET_BLDALPHA 0x052
#define REG_OFFSET_BLDY 0x054

// Sound (0x060-0x0AF)
#define REG_OFFSET_SOUNDCNT_L 0x080
#define REG_OFFSET_SOUNDCNT_H 0x082
#define REG_OFFSET_SOUNDCNT_X 0x084
#define REG_OFFSET_SOUNDBIAS 0x088
#define REG_OFFSET_FIFO_A 0x0A0
#define REG_OFFSET_FIFO_B 0x0A4

// DMA channels: source, destination, count and control, 12 bytes apart
#define REG_OFFSET_DMA0 0x0B0
#define REG_OFFSET_DMA1 0x0BC
#define REG_OFFSET_DMA2 0x0C8
#define REG_OFFSET_DMA3 0x0D4
#define REG_OFFSET_DMA0SAD 0x0B0
#define REG_OFFSET_DMA0DAD 0x0B4
#define REG_OFFSET_DMA0CNT 0x0B8
#define REG_OFFSET_DMA0CNT_L 0x0B8
#define REG_OFFSET_DMA0CNT_H 0x0BA

// Timers: counter/reload then control, 4 bytes apart
#define REG_OFFSET_TM0CNT_L 0x100
#define REG_OFFSET_TM0CNT_H 0x102
#define REG_OFFSET_TM1CNT_L 0x104
#define REG_OFFSET_TM1CNT_H 0x106
#define REG_OFFSET_TM2CNT_L 0x108
#define REG_OFFSET_TM2CNT_H 0x10A
#define REG_OFFSET_TM3CNT_L 0x10C
#define REG_OFFSET_TM3CNT_H 0x10E

// Serial and keys
#define REG_OFFSET_SIOCNT 0x128
#define REG_OFFSET_KEYINPUT 0x130
#define REG_OFFSET_KEYCNT 0x132
#define REG_OFFSET_RCNT 0x134

// Interrupts and system control
#define REG_OFFSET_IE 0x200
#define REG_OFFSET_IF 0x202
#define REG_OFFSET_WAITCNT 0x204
#define REG_OFFSET_IME 0x208

// DISPSTAT bits
#define DISPSTAT_VBLANK 0x0001
#define DISPSTAT_HBLANK 0x0002
#define DISPSTAT_VCOUNT 0x0004
#define DISPSTAT_VBLANK_INTR 0x0008
#define DISPSTAT_HBLANK_INTR 0x0010
#define DISPSTAT_VCOUNT_INTR 0x0020

// Interrupt bits (IE, IF)
#define INTR_FLAG_VBLANK (1 << 0)
#define INTR_FLAG_HBLANK (1 << 1)
#define INTR_FLAG_VCOUNT (1 << 2)
#define INTR_FLAG_TIMER0 (1 << 3)
#define INTR_FLAG_TIMER1 (1 << 4)
#define INTR_FLAG_TIMER2 (1 << 5)
#define INTR_FLAG_TIMER3 (1 << 6)
#define INTR_FLAG_SERIAL (1 << 7)
#define INTR_FLAG_DMA0 (1 << 8)
#define INTR_FLAG_DMA1 (1 << 9)
#define INTR_FLAG_DMA2 (1 << 10)
#define INTR_FLAG_DMA3 (1 << 11)
#define INTR_FLAG_KEYPAD (1 << 12)
#define INTR_FLAG_GAMEPAK (1 << 13)

// Timer control bits
#define TIMER_1CLK 0x00
#define TIMER_64CLK 0x01
#define TIMER_256CLK 0x02
#define TIMER_1024CLK 0x03
#define TIMER_COUNTUP 0x04
#define TIMER_INTR_ENABLE 0x40
#define TIMER_ENABLE 0x80

// Key bits of KEYINPUT (active low there; active high in the game's masks)
#define A_BUTTON 0x0001
#define B_BUTTON 0x0002
#define SELECT_BUTTON 0x0004
#define START_BUTTON 0x0008
#define DPAD_RIGHT 0x0010
#define DPAD_LEFT 0x0020
#define DPAD_UP 0x0040
#define DPAD_DOWN 0x0080
#define R_BUTTON 0x0100
#define L_BUTTON 0x0200
#define KEYS_MASK 0x03FF

// Handheld addresses of the emulated memory blocks (kept in 32-bit records)
#define PC_ADDR_IO 0x04000000u
#define PC_ADDR_PLTT 0x05000000u
#define PC_ADDR_VRAM 0x06000000u
#define PC_ADDR_OAM 0x07000000u
#define PC_ADDR_IMAGE 0x08000000u
