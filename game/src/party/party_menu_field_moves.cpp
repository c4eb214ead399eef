// The party menu's field moves. Not built yet: the selection window's
// field-move option records its call and leaves the window open.
#include "party/party_menu_field_moves.h"

#include "overworld/overworld.h"

void CursorCB_FieldMove(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_FieldMove");
}
