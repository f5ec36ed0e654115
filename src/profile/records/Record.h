#pragma once
// The form of every player record that is a collection: the record owns its entries (a map by
// key, or a list) and hands them out for reading only. Every member that changes an entry saves
// the record before it returns, so no caller can leave a change unsaved.
//
// `Slot` says where the record is stored: a struct with `static void Save(const Entries&)`,
// defined next to the record's operations (see RecordJson.h for StoreRecord). `NotStored` is
// the slot of a record that is only ever read (an older record kept to convert it).
//
//     struct PlayerBoosterSlot { static void Save(const std::map<BoosterType, int>& entries); };
//     class PlayerBoosterRecord : public Record<std::map<BoosterType, int>, PlayerBoosterSlot> { ... };
#include <cstddef>
#include <type_traits>
#include <utility>

namespace game {

struct NotStored {};

// Fills a record from its stored text at start-up without saving it (RecordJson.h).
struct RecordAccess;

template <class Container>
concept KeyedEntries = requires { typename Container::key_type; };

template <class Container, class Slot>
class Record {
public:
    using Entries = Container;
    using const_iterator = typename Container::const_iterator;
    static constexpr bool kStored = !std::is_same_v<Slot, NotStored>;

    const Entries& entries() const { return entries_; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    template <class K>
    const_iterator find(const K& key) const
        requires KeyedEntries<Container>
    {
        return entries_.find(key);
    }
    template <class K>
    std::size_t count(const K& key) const
        requires KeyedEntries<Container>
    {
        return entries_.count(key);
    }
    // The entry under `key`; std::out_of_range when there is none.
    template <class K>
    const auto& at(const K& key) const
        requires KeyedEntries<Container>
    {
        return entries_.at(key);
    }

    // Sets the entry under `key` (added or replaced) and saves.
    template <class K, class V>
    void Put(const K& key, V&& entry)
        requires(KeyedEntries<Container> && kStored)
    {
        entries_.insert_or_assign(key, std::forward<V>(entry));
        Save();
    }
    // Removes the entry under `key` and saves; false (nothing saved) when there is none.
    template <class K>
    bool Remove(const K& key)
        requires(KeyedEntries<Container> && kStored)
    {
        if (entries_.erase(key) == 0) return false;
        Save();
        return true;
    }
    // Replaces every entry and saves.
    void Assign(Entries entries)
        requires kStored
    {
        entries_ = std::move(entries);
        Save();
    }
    void Save() const
        requires kStored
    {
        Slot::Save(entries_);
    }

    bool operator==(const Record&) const = default;

protected:
    // For the record's own operations, each of which saves what it changed.
    Entries& Edit() { return entries_; }

    // Changes the entry under `key` and saves; false (nothing changed or saved) when there is none.
    template <class K, class Change>
    bool Update(const K& key, Change&& change)
        requires(KeyedEntries<Container> && kStored)
    {
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        std::forward<Change>(change)(it->second);
        Save();
        return true;
    }

private:
    friend struct RecordAccess;
    Entries entries_;
};

}  // namespace game
