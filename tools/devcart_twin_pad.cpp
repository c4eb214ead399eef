// The twin generator's first object: a block of zeros at the very start of
// its code, so that everything linked after it (the rest of the code, the
// read-only data, the data, the asset objects and the registered entries)
// lies DEVCART_TWIN_SHIFT bytes further on than in the main generator. The
// block goes where the linker puts the first code of all (the unlikely
// code opens the code section), and keeps the byte alignment of an empty
// section: an alignment of its own would move what follows by the padding
// in front of it too.
#include "devcart_twin.h"

#define DEVCART_TWIN_TEXT2(x) #x
#define DEVCART_TWIN_TEXT(x) DEVCART_TWIN_TEXT2(x)

asm(".pushsection .text.unlikely,\"ax\",@progbits\n.skip " DEVCART_TWIN_TEXT(DEVCART_TWIN_SHIFT) "\n.popsection\n");
