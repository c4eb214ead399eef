// Integer types of the emulated handheld and the game code.
#pragma once
#include <cstddef>
#include <cstdint>

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef uint64_t u64;
typedef int8_t s8;
typedef int16_t s16;
typedef int32_t s32;
typedef int64_t s64;

typedef volatile u8 vu8;
typedef volatile u16 vu16;
typedef volatile u32 vu32;
typedef volatile s8 vs8;
typedef volatile s16 vs16;
typedef volatile s32 vs32;

// Plain integers, not C++ bool: a value is cut to the width, so storing 0x100 in a bool8 gives 0.
typedef u8 bool8;
typedef u16 bool16;
typedef u32 bool32;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Needs a real array; a pointer would give a wrong count.
#define ARRAY_COUNT(a) (sizeof(a) / sizeof((a)[0]))
