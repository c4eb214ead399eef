// Song and sound-effect numbers.
#pragma once

#define SE_SELECT 5   // a menu move or choice, a button that ends a wait
