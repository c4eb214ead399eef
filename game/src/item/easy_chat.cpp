// The easy-chat word system and its screens (not built yet).
#include "item/easy_chat.h"

#include "overworld/overworld.h"

u16 ShowEasyChatScreen(void)
{
    FieldPlaceholderCalled("ShowEasyChatScreen");
    return 0;
}

u16 ShowEasyChatMessage(void)
{
    FieldPlaceholderCalled("ShowEasyChatMessage");
    return 0;
}

u16 BufferRandomHobbyOrLifestyleString(void)
{
    FieldPlaceholderCalled("BufferRandomHobbyOrLifestyleString");
    return 0;
}
