// The cable link layer. Placeholder until the link layer lands: no link is
// ever open.
#include "link/link.h"

bool8 HandleLinkConnection(void)
{
    return FALSE;
}

void LinkVSync(void)
{
}

void Timer3Intr(void)
{
}

void SetLinkStandbyCallback(void)
{
}

bool8 IsLinkTaskFinished(void)
{
    return TRUE;
}
