// The handlers and wait states the link opponent's and the link partner's
// controllers share: each ends through the battler's own controller, with
// the link completion in a link battle and by clearing the battler's bit
// outside one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_scene/battle_controller_link_opponent.h"
#include "battle_scene/battle_controller_link_partner.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "link_controller_world.h"

namespace {

using link_controller_world::kLocalSlot;
using link_controller_world::LinkControllerWorld;

// The link bit is left out here because the test adds it for one of its two passes.
constexpr u32 kMulti = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI;

class LinkShared : public LinkControllerWorld
{
};

TEST_F(LinkShared, ASharedHandlerEndsThroughTheBattlersOwnController)
{
    struct Controller
    {
        const char *name;
        u8 battler;
        void (*setUp)(void);
        // The controller function that must be installed again once a shared handler has finished.
        // If a handler went back to the wrong controller, the battler's next command would be read
        // by the other one's table.
        void (*run)(void);
    };
    const Controller controllers[] = {
        {"link opponent", 1, SetControllerToLinkOpponent, LinkOpponentBufferRunCommand},
        {"link partner", 2, SetControllerToLinkPartner, LinkPartnerBufferRunCommand},
    };
    struct Command
    {
        const char *name;
        void (*emit)(void);
        bool waits;   // it ends in a wait state of its own, frames later
    };
    const Command commands[] = {
        {"sprite invisibility", [] { BtlController_EmitSpriteInvisibility(BUFFER_A, FALSE); }, false},
        {"hide the party summary", [] { BtlController_EmitHidePartyStatusSummary(BUFFER_A); }, false},
        {"choose action (the owner chooses)", [] { BtlController_EmitChooseAction(BUFFER_A, 0, 0); }, false},
        {"hit animation", [] { BtlController_EmitHitAnimation(BUFFER_A); }, true},
    };
    for (bool link : {true, false})
    {
        for (const Controller &c : controllers)
        {
            for (const Command &command : commands)
            {
                SCOPED_TRACE(std::string(link ? "link, " : "no link, ") + c.name + ", " + command.name);
                Start(kMulti | (link ? BATTLE_TYPE_LINK : 0u), 4);
                Send(c.battler, command.emit, c.setUp);
                int frames = 0;
                // Completion looks different in the two passes. In a link battle the command byte
                // becomes the terminator while the battler's bit stays set, and outside one the
                // bit itself is cleared. Waiting on the bit in a link battle would run into the
                // limit of 100.
                while (frames < 100 && (link ? gBattleBufferA[c.battler][0] != CONTROLLER_TERMINATOR_NOP
                                             : Pending(c.battler)))
                {
                    Frame(c.battler);
                    frames++;
                }
                ASSERT_LT(frames, 100) << "the command never completed";
                // Zero frames means that the command ended within Send. Only the hit animation is
                // expected to need more.
                EXPECT_EQ(frames > 0, command.waits);
                EXPECT_EQ(gBattlerControllerFuncs[c.battler], c.run);
                // None of these commands answers. That includes choosing an action, since the
                // reply comes from the machine that owns the battler.
                EXPECT_TRUE(BufferBUntouched(c.battler));
                std::vector<SentRecord> sent = Sent();
                if (!link)
                {
                    // Without a link there is nobody to notify, so not even a completion record
                    // may be queued.
                    EXPECT_TRUE(sent.empty());
                    continue;
                }
                EXPECT_TRUE(Pending(c.battler)) << "the bit is left to the exchange";
                // This has to stop the test on failure, because the lines below index the first
                // record.
                ASSERT_EQ(sent.size(), 1u) << "only the completion";
                EXPECT_EQ(sent[0].kind, LINK_RECORD_DONE);
                EXPECT_EQ(sent[0].battler, c.battler);
                ASSERT_FALSE(sent[0].payload.empty());
                // The completion's first payload byte says which machine has finished, and that
                // must be this one's slot.
                EXPECT_EQ(sent[0].payload[0], kLocalSlot);
            }
        }
    }
}

}   // namespace
