// Move types: 0-8 deal physical damage, 9 none, 10-17 special.
#pragma once

#define TYPE_BUG 6
#define TYPE_MYSTERY 9
#define TYPE_FIRE 10
#define TYPE_WATER 11
#define TYPE_GRASS 12
#define TYPE_ELECTRIC 13
#define TYPE_ICE 15
#define TYPE_IS_PHYSICAL(type) ((type) < TYPE_MYSTERY)
