#pragma once
// The process-wide dictionary from locale keys to texts. The locale scripts fill it;
// captions that begin with "[" are looked up in it on every language change.
#include <map>
#include <string>

namespace kiln
{

class cLocaleTexts
{
  public:
    using Map = std::map<std::string, std::string>;

    // Holds the eleven built-in words, each mapped to itself.
    cLocaleTexts();

    // The text of a key. An absent key gets an empty entry, so a missing translation shows
    // as an empty text and stays visible in the table.
    const std::string& Lookup(const std::string& key) { return texts_[key]; }
    void Set(const std::string& key, const std::string& text) { texts_[key] = text; }
    bool Contains(const std::string& key) const { return texts_.count(key) != 0; }
    void Clear() { texts_.clear(); }

    const Map& Entries() const { return texts_; }

  private:
    Map texts_;
};

extern cLocaleTexts LocaleTexts;

} // namespace kiln
