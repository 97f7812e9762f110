#include "core/dismantling/FoundItemDraw.h"

#include "core/dismantling/RandomSource.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"

#include <algorithm>

namespace rm {

namespace {
constexpr int kFirstDrawnIndex = 2;
constexpr int kScrapMaterialId = 1;
// The counter of attempts starts at tries - 5 and each failure moves it towards 0.
constexpr int kTriesCeiling = 5;
} // namespace

bool FoundItemDraw::AlwaysSingle(int itemId) {
    return itemId == 3 || itemId == 22 || itemId == 23 || itemId == 24;
}

std::shared_ptr<const WarehouseItem_SO>
FoundItemDraw::GetRandomWarehouseItem_SO(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items,
                                         const std::vector<std::shared_ptr<const WarehouseItem_SO>>& drawn,
                                         int tries, RandomSource& random) {
    if (items.size() <= static_cast<std::size_t>(kFirstDrawnIndex))
        return nullptr;
    const int count = static_cast<int>(std::min<std::size_t>(items.size(), 1u << 30));
    for (int attempts = kTriesCeiling - tries; attempts > 0; --attempts) {
        const int index = random.range(kFirstDrawnIndex, count);
        if (index < kFirstDrawnIndex || index >= count)
            continue; // a source that broke its promise; count it as a failed attempt
        const auto& item = items[static_cast<std::size_t>(index)];
        if (!item || item->ID == kScrapMaterialId)
            continue;
        if (std::find(drawn.begin(), drawn.end(), item) != drawn.end())
            continue;
        return item;
    }
    return nullptr;
}

std::vector<std::shared_ptr<WarehouseItemModel>>
FoundItemDraw::Draw(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items, RandomSource& random) {
    std::vector<std::shared_ptr<WarehouseItemModel>> found;
    std::vector<std::shared_ptr<const WarehouseItem_SO>> drawn;
    // Clamped so a misbehaving source cannot make the loop run on.
    const int n = std::clamp(random.range(1, 6), 0, 5);
    for (int i = 0; i < n; ++i) {
        auto item = GetRandomWarehouseItem_SO(items, drawn, 1, random);
        if (!item)
            continue;
        drawn.push_back(item);
        auto entry = std::make_shared<WarehouseItemModel>();
        entry->ItemID = item->ID;
        entry->ItemCount = AlwaysSingle(item->ID) ? 1 : random.range(1, 4);
        entry->warehouseItem_SO = item;
        found.push_back(std::move(entry));
    }
    return found;
}

} // namespace rm
