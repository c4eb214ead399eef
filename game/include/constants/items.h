// Item ids that the code names, shared by the inventory, the creature model,
// scripts, battles and the screens.
#pragma once

#define ITEM_NONE 0
#define ITEMS_COUNT 375   // item ids 0-374

// Balls 1-12; 3, 4 and 8 also stock the lesson bags.
#define ITEM_FIRST_BALL 1
#define ITEM_LESSON_BALL_A 3
#define ITEM_LESSON_BALL_B 4
#define ITEM_LESSON_BALL_C 8
#define ITEM_CAPTURE_BALL_11 11   // gives one more friendship on every gain
#define ITEM_LAST_BALL 12

// The two items of the lesson bags.
#define ITEM_LESSON_ITEM_A 13
#define ITEM_LESSON_ITEM_B 14
// The sleep cure that the flute applies.
#define ITEM_SLEEP_CURE 17
#define ITEM_BLACK_FLUTE 42
#define ITEM_WHITE_FLUTE 43

#define ITEM_FIRST_MAIL 121
#define ITEM_LAST_MAIL 132

// Berry types 1-43 are items 133-175.
#define ITEM_FIRST_BERRY 133
#define ITEM_LAST_BERRY 175
#define ITEM_RECORD_BERRY 175   // the berry whose name and data can come from the save

// The two bikes the registered item swaps between.
#define ITEM_SWAP_BIKE_A 259
#define ITEM_SWAP_BIKE_B 272

// The fifty machines 289-338 and the eight 339-346; every id from 339 up
// counts as one of the eight when the machine pocket is ordered.
#define ITEM_TM01 289
#define ITEM_LAST_TM 338
#define ITEM_HM01 339
#define ITEM_LAST_HM 346

// Key items of the story.
#define ITEM_FIRST_STORY_ITEM 349
#define ITEM_BICYCLE 360
#define ITEM_TOWN_MAP 361
#define ITEM_RO_ROVUZE 362
#define ITEM_TM_CASE 364
#define ITEM_BERRY_POUCH 365
#define ITEM_TUTORIAL_TV 366
#define ITEM_LAST_STORY_ITEM 374
