// The game's 8-bit character codes and the byte format of game text.
//
// Bytes 0x00-0xF6 are glyphs; 0xF7-0xFE introduce placeholders, icons,
// prompts, line breaks and control codes; 0xFF ends a text.
#pragma once

// --- Glyphs ---

#define CHAR_SPACE 0x00   // the blank, also the usual fill character
#define CHAR_e_ACUTE 0x1B
#define CHAR_0 0xA1
#define CHAR_1 0xA2
#define CHAR_2 0xA3
#define CHAR_3 0xA4
#define CHAR_4 0xA5
#define CHAR_5 0xA6
#define CHAR_6 0xA7
#define CHAR_7 0xA8
#define CHAR_8 0xA9
#define CHAR_9 0xAA
#define CHAR_EXCL_MARK 0xAB
#define CHAR_QUESTION_MARK 0xAC   // also stands for a digit or character that cannot be shown
#define CHAR_PERIOD 0xAD          // also the decimal point
#define CHAR_HYPHEN 0xAE
#define CHAR_ELLIPSIS 0xB0
#define CHAR_DBL_QUOTE_LEFT 0xB1
#define CHAR_DBL_QUOTE_RIGHT 0xB2   // also the inch mark
#define CHAR_SGL_QUOTE_LEFT 0xB3
#define CHAR_SGL_QUOTE_RIGHT 0xB4   // also the feet mark
#define CHAR_MALE 0xB5
#define CHAR_FEMALE 0xB6
#define CHAR_CURRENCY 0xB7
#define CHAR_COMMA 0xB8
#define CHAR_MULT_SIGN 0xB9
#define CHAR_SLASH 0xBA
#define CHAR_A 0xBB   // A-Z follow in order up to 0xD4
#define CHAR_Z 0xD4
#define CHAR_a 0xD5   // a-z follow in order up to 0xEE
#define CHAR_z 0xEE
#define CHAR_COLON 0xF0

// --- Special bytes ---

#define CHAR_DYNAMIC 0xF7          // dynamic placeholder: index follows
#define CHAR_KEYPAD_ICON 0xF8      // keypad icon: icon id follows
#define CHAR_EXTRA_SYMBOL 0xF9     // glyph 0x100 + the byte that follows
#define CHAR_PROMPT_SCROLL 0xFA    // wait for a button, then scroll one line
#define CHAR_PROMPT_CLEAR 0xFB     // wait for a button, then clear the window
#define EXT_CTRL_CODE_BEGIN 0xFC   // control code: code and its operands follow
#define PLACEHOLDER_BEGIN 0xFD     // placeholder: id follows
#define CHAR_NEWLINE 0xFE
#define EOS 0xFF   // end of text

// --- Control codes (the byte after EXT_CTRL_CODE_BEGIN) ---

#define TEXTCODE_FG_COLOR 0x01       // 1 operand
#define TEXTCODE_BG_COLOR 0x02       // 1
#define TEXTCODE_SHADOW_COLOR 0x03   // 1
#define TEXTCODE_ALL_COLORS 0x04     // 3: foreground, background, shadow
#define TEXTCODE_PALETTE 0x05        // 1
#define TEXTCODE_GLYPH_SET 0x06      // 1
#define TEXTCODE_NOP 0x07            // 0
#define TEXTCODE_PAUSE 0x08          // 1: frames
#define TEXTCODE_WAIT_BUTTON 0x09    // 0
#define TEXTCODE_WAIT_SOUND 0x0A     // 0
#define TEXTCODE_PLAY_MUSIC 0x0B     // 2: song, low byte first
#define TEXTCODE_LITERAL 0x0C        // 1, then one byte drawn as a glyph
#define TEXTCODE_SHIFT_X 0x0D        // 1
#define TEXTCODE_SHIFT_Y 0x0E        // 1
#define TEXTCODE_CLEAR_WINDOW 0x0F   // 0
#define TEXTCODE_PLAY_SOUND 0x10     // 2: song, low byte first
#define TEXTCODE_SKIP 0x11           // 1
#define TEXTCODE_COLUMN 0x12         // 1
#define TEXTCODE_PAD_TO 0x13         // 1
#define TEXTCODE_MIN_ADVANCE 0x14    // 1
#define TEXTCODE_JAPANESE_ON 0x15    // 0
#define TEXTCODE_JAPANESE_OFF 0x16   // 0
#define TEXTCODE_MUSIC_STOP 0x17     // 0
#define TEXTCODE_MUSIC_RESUME 0x18   // 0
#define TEXTCODE_LAST TEXTCODE_MUSIC_RESUME

// --- Placeholder ids (the byte after PLACEHOLDER_BEGIN) ---

#define PLACEHOLDER_ID_UNKNOWN 0x00
#define PLACEHOLDER_ID_PLAYER 0x01
#define PLACEHOLDER_ID_STRING_VAR_1 0x02
#define PLACEHOLDER_ID_STRING_VAR_2 0x03
#define PLACEHOLDER_ID_STRING_VAR_3 0x04
#define PLACEHOLDER_ID_KUN 0x05
#define PLACEHOLDER_ID_RIVAL 0x06
#define PLACEHOLDER_ID_VERSION 0x07
#define PLACEHOLDER_ID_CINDER 0x08
#define PLACEHOLDER_ID_BRINE 0x09
#define PLACEHOLDER_ID_KORVAN 0x0A
#define PLACEHOLDER_ID_MARRICK 0x0B
#define PLACEHOLDER_ID_TERROX 0x0C
#define PLACEHOLDER_ID_TIDALON 0x0D
#define PLACEHOLDER_ID_LAST PLACEHOLDER_ID_TIDALON
