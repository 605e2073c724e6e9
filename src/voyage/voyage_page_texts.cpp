/*
 * Builds the keyed English and German texts on the first call and hands out the same table from
 * then on.
 */
#include "voyage/voyage_page_texts.h"

const TextTable& VoyagePageTexts()
{
    static const TextTable texts{
        {"STR26", "compiled at ", "erstellt am: "},
        {"STR27", "Based on forecast supplied by:", "Datenbasis vom:"},
        {"Str16", "More details: hints/navtext", "More details: hints/navtext"},
    };
    return texts;
}
