#pragma once
// A map that forgets the least recently used entries once their total cost passes a budget.
// The texture caches use it so that a long session (zooming through many sprite sizes, many
// different labels) cannot grow video memory without bound.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace rm {

template <class Key, class Value, class Hash = std::hash<Key>> class LruCache {
  public:
    explicit LruCache(size_t budget) : budget_(budget) {}

    // The entry for key, marked as just used; nullptr when absent.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Adds (or replaces) an entry costing `cost`, then evicts old entries down to the budget.
    // The newest entry always stays, even when it alone is over budget.
    Value& insert(const Key& key, Value value, size_t cost) {
        if (auto it = index_.find(key); it != index_.end())
            erase(it);
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        total_ += cost;
        while (total_ > budget_ && order_.size() > 1)
            erase(index_.find(order_.back().key));
        return order_.front().value;
    }

    void clear() {
        index_.clear();
        order_.clear();
        total_ = 0;
    }
    size_t size() const { return order_.size(); }
    size_t cost() const { return total_; }
    size_t budget() const { return budget_; }

  private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void erase(typename std::unordered_map<Key, Iterator, Hash>::iterator it) {
        total_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }

    size_t budget_;
    size_t total_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, Iterator, Hash> index_;
};

} // namespace rm
