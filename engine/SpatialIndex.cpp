#include "SpatialIndex.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "Object.h"
#include "utility.h"

namespace {

// Cells per bucket: small buckets hold few objects that a search must test,
// large ones make fewer copies of each object. Two cells across and one down
// measured best for objects a few cells wide and one to three tall. On an
// area so large that the grid would have more than MAX_COLUMNS x MAX_ROWS
// buckets, the buckets grow.
constexpr int BUCKET_WIDTH = 2;
constexpr int BUCKET_HEIGHT = 1;
constexpr int MAX_COLUMNS = 128;
constexpr int MAX_ROWS = 64;

int ceilDiv(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b - 1) / b); }

long long floorDiv(long long a, long long b) {
    const long long quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

// The last cell a box can overlap along one axis: a box with an extent of 0
// or less still overlaps a box that holds its corner cell.
long long lastCell(int corner, int extent) {
    return static_cast<long long>(corner) + std::max(extent, 1) - 1;
}

}  // namespace

SpatialIndex::BucketRange SpatialIndex::BucketRange::none() { return BucketRange{0, 0, -1, -1}; }

bool SpatialIndex::BucketRange::contains(int column, int row) const {
    return left <= column && column <= right && top <= row && row <= bottom;
}

bool SpatialIndex::BucketRange::operator==(const BucketRange& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

SpatialIndex::SpatialIndex()
    : origin(),
      bucketWidth(1),
      bucketHeight(1),
      columnCount(1),
      rowCount(1),
      buckets(1),
      nextOrder(0),
      searches(0) {}

void SpatialIndex::setArea(const Box& area) {
    const int width = std::max(area.getHorizontal(), 1);
    const int height = std::max(area.getVertical(), 1);
    origin = area.getCorner();
    bucketWidth = std::max(BUCKET_WIDTH, ceilDiv(width, MAX_COLUMNS));
    bucketHeight = std::max(BUCKET_HEIGHT, ceilDiv(height, MAX_ROWS));
    columnCount = ceilDiv(width, bucketWidth);
    rowCount = ceilDiv(height, bucketHeight);
    buckets.assign(static_cast<std::size_t>(columnCount) * rowCount, {});
    for (auto& [object, filing] : filings) {
        filing.range = BucketRange::none();
        refile(filing, bucketsFor(filing));
    }
}

void SpatialIndex::insert(Object* object) {
    Filing& filing = filings[object];
    const Box worldBox = object->getWorldBox();
    filing = Filing{object, nextOrder++, worldBox, cellSpanOf(worldBox), BucketRange::none(), 0};
    refile(filing, bucketsFor(filing));
}

void SpatialIndex::remove(Object* object) {
    const auto found = filings.find(object);
    if (found == filings.end()) {
        return;
    }
    refile(found->second, BucketRange::none());
    filings.erase(found);
}

void SpatialIndex::update(Object* object) {
    const auto found = filings.find(object);
    if (found == filings.end()) {
        return;
    }
    Filing& filing = found->second;
    filing.worldBox = object->getWorldBox();
    filing.cells = cellSpanOf(filing.worldBox);
    refile(filing, bucketsFor(filing));
}

void SpatialIndex::clear() {
    filings.clear();
    for (std::vector<Entry>& entries : buckets) {
        entries.clear();
    }
}

void SpatialIndex::findOverlaps(const Box& box, const Object* excluded,
                                std::vector<Object*>& hits) const {
    const BucketRange range = bucketsFor(box);
    const CellSpan cells = cellSpanOf(box);
    hits.clear();
    const long long bucketCount =
        static_cast<long long>(range.right - range.left + 1) * (range.bottom - range.top + 1);
    if (bucketCount <= 2) {
        // One bucket, or two side by side or one above the other: its corners'.
        walkBuckets(bucket(range.left, range.top), bucket(range.right, range.bottom), cells,
                    excluded, hits);
    } else {
        walkBucketsInTurn(range, cells, excluded, hits);
    }
}

// Both buckets are in world order, so the entry of the smaller order at the
// head of either is the next object in world order; an object filed in both
// is at the head of both at once and is looked at once. The same bucket
// twice is walked once.
void SpatialIndex::walkBuckets(const std::vector<Entry>& first, const std::vector<Entry>& second,
                               const CellSpan& cells, const Object* excluded,
                               std::vector<Object*>& hits) const {
    const auto look = [&](const Filing* filing) {
        if (filing->object != excluded && spansOverlap(cells, filing->cells)) {
            hits.push_back(filing->object);
        }
    };
    const Entry* a = first.data();
    const Entry* const aEnd = a + first.size();
    const Entry* b = &first == &second ? aEnd : second.data();
    const Entry* const bEnd = &first == &second ? aEnd : b + second.size();
    while (a != aEnd && b != bEnd) {
        if (a->order < b->order) {
            look((a++)->filing);
        } else {
            if (a->order == b->order) {
                a++;
            }
            look((b++)->filing);
        }
    }
    for (; a != aEnd; a++) {
        look(a->filing);
    }
    for (; b != bEnd; b++) {
        look(b->filing);
    }
}

void SpatialIndex::walkBucketsInTurn(const BucketRange& range, const CellSpan& cells,
                                     const Object* excluded, std::vector<Object*>& hits) const {
    const std::uint64_t search = ++searches;
    found.clear();
    runEnds.clear();
    for (int row = range.top; row <= range.bottom; row++) {
        for (int column = range.left; column <= range.right; column++) {
            const std::size_t before = found.size();
            for (const Entry& entry : bucket(column, row)) {
                // An object that covers several of the buckets is looked at once.
                const Filing& filing = *entry.filing;
                if (filing.lastSearch == search) {
                    continue;
                }
                filing.lastSearch = search;
                if (filing.object != excluded && spansOverlap(cells, filing.cells)) {
                    found.push_back(entry);
                }
            }
            if (found.size() > before) {
                runEnds.push_back(found.size());
            }
        }
    }
    mergeRuns();
    for (const Entry& entry : found) {
        hits.push_back(entry.filing->object);
    }
}

// Each bucket's run of finds is in world order: merging the runs pairwise
// until one is left puts them all in world order.
void SpatialIndex::mergeRuns() const {
    const auto inWorldOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    const auto foundAt = [this](std::size_t index) {
        return found.begin() + static_cast<std::ptrdiff_t>(index);
    };
    while (runEnds.size() > 1) {
        merged.clear();
        mergedRunEnds.clear();
        std::size_t begin = 0;
        for (std::size_t run = 0; run < runEnds.size(); run += 2) {
            const std::size_t middle = runEnds[run];
            const std::size_t end = run + 1 < runEnds.size() ? runEnds[run + 1] : middle;
            std::merge(foundAt(begin), foundAt(middle), foundAt(middle), foundAt(end),
                       std::back_inserter(merged), inWorldOrder);
            mergedRunEnds.push_back(merged.size());
            begin = end;
        }
        found.swap(merged);
        runEnds.swap(mergedRunEnds);
    }
}

SpatialIndex::BucketRange SpatialIndex::bucketsFor(const Box& box) const {
    const Position corner = box.getCorner();
    return BucketRange{bucketColumn(corner.getX()), bucketRow(corner.getY()),
                       bucketColumn(lastCell(corner.getX(), box.getHorizontal())),
                       bucketRow(lastCell(corner.getY(), box.getVertical()))};
}

SpatialIndex::BucketRange SpatialIndex::bucketsFor(const Filing& filing) const {
    return filing.object->isSolid() ? bucketsFor(filing.worldBox) : BucketRange::none();
}

int SpatialIndex::bucketColumn(long long x) const {
    const long long column = floorDiv(x - origin.getX(), bucketWidth);
    return static_cast<int>(std::clamp<long long>(column, 0, columnCount - 1));
}

int SpatialIndex::bucketRow(long long y) const {
    const long long row = floorDiv(y - origin.getY(), bucketHeight);
    return static_cast<int>(std::clamp<long long>(row, 0, rowCount - 1));
}

std::vector<SpatialIndex::Entry>& SpatialIndex::bucket(int column, int row) {
    return buckets[static_cast<std::size_t>(row) * columnCount + column];
}

const std::vector<SpatialIndex::Entry>& SpatialIndex::bucket(int column, int row) const {
    return buckets[static_cast<std::size_t>(row) * columnCount + column];
}

// Takes the object out of the buckets it leaves and into the ones it enters,
// keeping each bucket in world order.
void SpatialIndex::refile(Filing& filing, const BucketRange& to) {
    const BucketRange from = filing.range;
    if (from == to) {
        return;
    }
    const auto byOrder = [](const Entry& entry, std::uint64_t order) {
        return entry.order < order;
    };
    for (int row = from.top; row <= from.bottom; row++) {
        for (int column = from.left; column <= from.right; column++) {
            if (!to.contains(column, row)) {
                std::vector<Entry>& entries = bucket(column, row);
                entries.erase(
                    std::lower_bound(entries.begin(), entries.end(), filing.order, byOrder));
            }
        }
    }
    for (int row = to.top; row <= to.bottom; row++) {
        for (int column = to.left; column <= to.right; column++) {
            if (!from.contains(column, row)) {
                std::vector<Entry>& entries = bucket(column, row);
                entries.insert(
                    std::lower_bound(entries.begin(), entries.end(), filing.order, byOrder),
                    Entry{filing.order, &filing});
            }
        }
    }
    filing.range = to;
}
