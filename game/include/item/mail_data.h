// Mail records and the mail items: the mail store of the save, attaching a
// mail to a party creature and taking it off again, and the mail form of a
// species.
#pragma once
#include "constants/items.h"
#include "critter/critter.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define ITEM_ORANGE_MAIL ITEM_FIRST_MAIL
#define ITEM_RETRO_MAIL ITEM_LAST_MAIL

#define PARTY_MAIL_SLOTS 6   // slots 0-5 of the store serve the party; 6-15 are the mailbox
#define MAIL_SLOT_NONE 0xFF
#define MAIL_EMPTY_SPECIES 1
#define MAIL_SPECIES_GLYPHET_FIRST 30000   // the letter-form species, plus its letter
#define GLYPHET_LETTER_COUNT 28

// TRUE for the twelve mail items.
bool8 ItemIsMail(u16 itemId);
// Empties a record: no words, no name, trainer id 0, species 1, no item.
void ClearMailStruct(Mail *mail);
// TRUE when the creature holds a mail item and names a slot of the store.
bool8 CritterHasMail(Critter *critter);
// Attaches a new, empty message of that mail item in the first free party
// slot of the store; the slot, or MAIL_SLOT_NONE (nothing changed) when all
// six are in use.
u8 GiveMailToCritter(Critter *critter, u16 itemId);
// Attaches a complete record the same way; the slot or MAIL_SLOT_NONE.
u8 GiveMailToCritter2(Critter *critter, const Mail *mail);
// Frees the creature's slot and takes the mail off it; a creature without
// mail is left alone.
void TakeMailFromCritter(Critter *critter);
// Moves the creature's mail into the first free mailbox record (6-15) and
// takes it off the creature; the record, or MAIL_SLOT_NONE (nothing changed)
// when the mailbox is full. A mail item without a record of the store is
// stored as an empty message.
u8 TakeMailFromCritter2(Critter *critter);
// The letter-form species is stored as 30000 plus its letter; every other
// species as itself.
u16 SpeciesToMailSpecies(u16 species, u32 personality);
// The other way: a stored letter form gives the letter-form species with its
// letter in *letter; any other value is the species itself, letter 0.
u16 MailSpeciesToSpecies(u16 mailSpecies, u16 *letter);

// Frees a record of the store (its words stay); a slot past it is ignored.
void ClearMailItemId(u8 slot);
// Always 0.
u8 DummyMailFunc(void);

// Empties every mail record of the save.
void ClearMailData(void);
