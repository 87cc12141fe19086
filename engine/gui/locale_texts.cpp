/*
 * Seeds the dictionary so that the built-in words show as themselves until Set replaces them.
 */
#include "engine/gui/locale_texts.h"

namespace kiln
{

cLocaleTexts LocaleTexts;

cLocaleTexts::cLocaleTexts()
{
    for (const char* word : {"Ok", "Cancel", "Yes", "No", "Ignore", "Abort", "Help", "Information", "Warning",
                             "Error", "Player"})
        texts_[word] = word;
}

} // namespace kiln
