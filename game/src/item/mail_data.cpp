// Mail records and the mail items: emptying a record, attaching mail to a
// party creature in the save's mail store and taking it off again.
#include "item/mail_data.h"
#include "system/save_blocks.h"

#include "constants/characters.h"
#include "constants/hold_effects.h"
#include "overworld/overworld.h"

// Keeps mail records in the save's mail store and links them to creatures through two creature
// fields, the held item and the mail slot number. A slot is free when its itemId is ITEM_NONE, so
// freeing one clears just that id. Slots below PARTY_MAIL_SLOTS are for mail that creatures hold;
// TakeMailFromCritter2 moves mail from there to the slots after them.
bool8 ItemIsMail(u16 itemId)
{
    return itemId >= ITEM_ORANGE_MAIL && itemId <= ITEM_RETRO_MAIL;
}

void ClearMailStruct(Mail *mail)
{
    for (u16 &word : mail->words)
        word = 0xFFFF;
    for (u8 &c : mail->playerName)
        c = EOS;
    for (u8 &b : mail->trainerId)
        b = 0;
    mail->species = MAIL_EMPTY_SPECIES;
    mail->itemId = ITEM_NONE;
}

bool8 CritterHasMail(Critter *critter)
{
    // A slot past the store (from a bad save) counts as no mail.
    u16 item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    return ItemIsMail(item) && GetCritterData3(critter, CRITTER_FIELD_MAIL, nullptr) < MAIL_COUNT;
}

u16 SpeciesToMailSpecies(u16 species, u32 personality)
{
    // The letter is stored within the species number: letter 3 becomes MAIL_SPECIES_GLYPHET_FIRST
    // + 3, and MailSpeciesToSpecies turns that back into the species and letter 3.
    if (species == SPECIES_GLYPHET)
        return (u16)(MAIL_SPECIES_GLYPHET_FIRST + GetGlyphetLetterByPersonalityLoByte(personality));
    return species;
}

u16 MailSpeciesToSpecies(u16 mailSpecies, u16 *letter)
{
    if (mailSpecies >= MAIL_SPECIES_GLYPHET_FIRST && mailSpecies < MAIL_SPECIES_GLYPHET_FIRST + GLYPHET_LETTER_COUNT)
    {
        *letter = (u16)(mailSpecies - MAIL_SPECIES_GLYPHET_FIRST);
        return SPECIES_GLYPHET;
    }
    *letter = 0;
    return mailSpecies;
}

// The sender's name as a mail holds it: up to seven characters; a shorter
// name is padded with spaces to six, and the end code follows.
static void CopyMailPlayerName(u8 *dest, const u8 *name)
{
    // A three-letter name gets three spaces and its end code at index 6; a seven-letter name ends
    // at index 7, so dest needs eight bytes.
    u32 n = 0;
    while (n < PLAYER_NAME_LENGTH && name[n] != EOS)
    {
        dest[n] = name[n];
        n++;
    }
    for (; n < PLAYER_NAME_LENGTH - 1; n++)
        dest[n] = CHAR_SPACE;
    dest[n] = EOS;
}

// Writes a new mail with undefined words and the player as sender. When the party slots are full
// it returns MAIL_SLOT_NONE before anything is changed.
u8 GiveMailToCritter(Critter *critter, u16 itemId)
{
    u8 slot = 0;
    // The bound is tested first, so the search never reads a slot outside the party's share.
    while (slot < PARTY_MAIL_SLOTS && gSaveBlock1Ptr->mail[slot].itemId != ITEM_NONE)
        slot++;
    if (slot == PARTY_MAIL_SLOTS)
        return MAIL_SLOT_NONE;
    Mail *mail = &gSaveBlock1Ptr->mail[slot];
    for (u16 &word : mail->words)
        word = 0xFFFF;
    CopyMailPlayerName(mail->playerName, gSaveBlock2Ptr->playerName);
    for (u32 i = 0; i < TRAINER_ID_LENGTH; i++)
        mail->trainerId[i] = gSaveBlock2Ptr->playerTrainerId[i];
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    mail->species = SpeciesToMailSpecies(species, personality);
    // From here on the slot counts as taken.
    mail->itemId = itemId;
    SetCritterData(critter, CRITTER_FIELD_MAIL, &slot);
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &itemId);
    return slot;
}

u8 GiveMailToCritter2(Critter *critter, const Mail *mail)
{
    u16 itemId = mail->itemId;
    u8 slot = GiveMailToCritter(critter, itemId);
    if (slot == MAIL_SLOT_NONE)
        return MAIL_SLOT_NONE;
    // The whole record replaces the one GiveMailToCritter has just filled, so words, sender and
    // species are those of the given mail and not the player's.
    gSaveBlock1Ptr->mail[slot] = *mail;
    SetCritterData(critter, CRITTER_FIELD_MAIL, &slot);
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &itemId);
    return slot;
}

void TakeMailFromCritter(Critter *critter)
{
    if (!CritterHasMail(critter))
        return;
    // Read before the creature's fields are cleared, as the slot number is lost then.
    u8 slot = (u8)GetCritterData3(critter, CRITTER_FIELD_MAIL, nullptr);
    gSaveBlock1Ptr->mail[slot].itemId = ITEM_NONE;
    u8 none = MAIL_SLOT_NONE;
    u16 noItem = ITEM_NONE;
    SetCritterData(critter, CRITTER_FIELD_MAIL, &none);
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &noItem);
}

u8 TakeMailFromCritter2(Critter *critter)
{
    u16 item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    u8 slot = PARTY_MAIL_SLOTS;
    // The search starts after the party's slots, so mail put away never uses up one that a
    // creature may need.
    while (slot < MAIL_COUNT && gSaveBlock1Ptr->mail[slot].itemId != ITEM_NONE)
        slot++;
    // With no free slot the creature keeps its item and mail.
    if (slot == MAIL_COUNT)
        return MAIL_SLOT_NONE;
    Mail *dest = &gSaveBlock1Ptr->mail[slot];
    if (CritterHasMail(critter))
    {
        // The source is freed by its item id; its words stay, as on taking.
        u8 source = (u8)GetCritterData3(critter, CRITTER_FIELD_MAIL, nullptr);
        *dest = gSaveBlock1Ptr->mail[source];
        ClearMailItemId(source);
    }
    else
    {
        // Without a valid mail slot there is no record to move, so a blank one is made that
        // carries just the held item's id.
        ClearMailStruct(dest);
        dest->itemId = item;
    }
    u8 none = MAIL_SLOT_NONE;
    u16 noItem = ITEM_NONE;
    SetCritterData(critter, CRITTER_FIELD_MAIL, &none);
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &noItem);
    return slot;
}

void ClearMailItemId(u8 slot)
{
    if (slot < MAIL_COUNT)
        gSaveBlock1Ptr->mail[slot].itemId = ITEM_NONE;
}

u8 DummyMailFunc(void)
{
    return 0;
}

// Empties party and stored slots alike; the save block pointer must already be set.
void ClearMailData(void)
{
    for (u8 i = 0; i < MAIL_COUNT; i++)
        ClearMailStruct(&gSaveBlock1Ptr->mail[i]);
}
