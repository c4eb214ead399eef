// The mail view. Not built yet: opening it records its call and returns.
#include "item/mail.h"

#include "overworld/overworld.h"
#include "system/main.h"

// --- Placeholder ---

void ReadMail(Mail *mail, void (*returnCallback)(void), bool8 hasCritterIcon)
{
    (void)mail;
    (void)hasCritterIcon;
    FieldPlaceholderCalled("ReadMail");
    SetMainCallback2(returnCallback);
}
