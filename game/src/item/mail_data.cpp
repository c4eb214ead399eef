// Mail records and the mail items. Only the mail-item test is here until the
// mail records land.
#include "item/mail_data.h"

bool8 ItemIsMail(u16 itemId)
{
    return itemId >= ITEM_ORANGE_MAIL && itemId <= ITEM_RETRO_MAIL;
}
