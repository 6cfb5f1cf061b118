/*
 * Keeps the derived texts of entries in one mutex-guarded table keyed by the entry's address, so
 * an entry without texts costs only a flag bit. The setters go through Texts, which makes the set
 * on first use; the getters go through FindTexts and give empty text when there is no set. The
 * lock covers the table alone: a set's fields are read and written after it is released.
 */
#include "engine/Mai.h"

#include <memory>
#include <mutex>
#include <unordered_map>

struct CMai::TextSet {
    std::string_view name, ext, folder;
    std::string size, time;
};

namespace {

// The texts of the entries that have any, by entry. Entries are made and dropped by the
// million, texts by the hundred, so one lock for all is no contention.
struct TextTable {
    std::mutex mutex;
    std::unordered_map<const CMai*, CMai::TextSet*> texts;
};

TextTable& Table() {
    static TextTable* table = new TextTable;  // never destroyed: entries may outlive main
    return *table;
}

// SizeText and TimeText return references, so their empty case needs a string that outlives the
// call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

bool CMai::AnyTexts() {
    TextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return !table.texts.empty();
}

CMai::TextSet& CMai::Texts() {
    if (const TextSet* t = FindTexts()) return *const_cast<TextSet*>(t);
    TextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The unique_ptr owns the set until the table holds it, so an emplace that throws leaks
    // nothing; after release, ForgetTexts has to free it.
    auto made = std::make_unique<TextSet>();
    table.texts.emplace(this, made.get());
    nodeFlags_ |= kHasTexts;
    return *made.release();
}

const CMai::TextSet* CMai::FindTexts() const {
    // The flag spares an entry without texts both the lock and the look-up.
    if (!(nodeFlags_ & kHasTexts)) return nullptr;
    TextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.texts.find(this);
    // Each set is its own allocation, so this pointer survives a rehash of the table and ends only
    // with ForgetTexts.
    return it == table.texts.end() ? nullptr : it->second;
}

void CMai::ForgetTexts() {
    TextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.texts.find(this);
    if (it == table.texts.end()) return;
    delete it->second;
    table.texts.erase(it);
}

std::string_view CMai::NameText() const {
    const TextSet* t = FindTexts();
    return t ? t->name : std::string_view();
}
std::string_view CMai::ExtText() const {
    const TextSet* t = FindTexts();
    return t ? t->ext : std::string_view();
}
std::string_view CMai::FolderText() const {
    const TextSet* t = FindTexts();
    return t ? t->folder : std::string_view();
}
const std::string& CMai::SizeText() const {
    const TextSet* t = FindTexts();
    return t ? t->size : Empty();
}
const std::string& CMai::TimeText() const {
    const TextSet* t = FindTexts();
    return t ? t->time : Empty();
}

void CMai::SetPathTexts(std::string_view name, std::string_view ext, std::string_view folderText) {
    TextSet& t = Texts();
    t.name = name;
    t.ext = ext;
    t.folder = folderText;
}
void CMai::SetSizeText(std::string text) {
    Texts().size = std::move(text);
}
void CMai::SetTimeText(std::string text) {
    Texts().time = std::move(text);
}
