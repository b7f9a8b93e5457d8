#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Box.h"
#include "Position.h"
#include "utility.h"

class Object;

// Finds the solid objects whose world box overlaps a box without walking
// every object: a uniform grid of buckets is laid over an area (the world
// boundary), and each bucket holds, in world order, the solid objects that
// cover any of its cells. Cells beyond the area belong to the nearest edge
// bucket, so an object far outside is still found by a box that reaches it.
// The index is told of every change that can move a box or make an object
// solid or intangible; it owns no object.
class SpatialIndex {
  public:
    SpatialIndex();

    // Lays the grid over the area and files every object again.
    void setArea(const Box& area);
    // A new object; it comes after every object already in the index.
    void insert(Object* object);
    void remove(Object* object);
    // Files the object again after its position, box or solidness changed.
    // An object that is not in the index is ignored.
    void update(Object* object);
    void clear();
    // Fills hits with every solid object except the excluded one whose world
    // box overlaps the box (boxIntersectsBox), in world order.
    void findOverlaps(const Box& box, const Object* excluded, std::vector<Object*>& hits) const;

  private:
    // A rectangle of buckets, inclusive; empty when right < left.
    struct BucketRange {
        int left, top, right, bottom;
        static BucketRange none();
        bool contains(int column, int row) const;
        bool operator==(const BucketRange& other) const;
    };
    // What the index knows of one object.
    struct Filing {
        Object* object;
        std::uint64_t order;               // world order: earlier objects have smaller numbers
        Box worldBox;                      // as of the last change the object reported
        CellSpan cells;                    // the cells of the world box, for overlap tests
        BucketRange range;                 // the buckets that hold it; empty when it is not solid
        mutable std::uint64_t lastSearch;  // the search that last found it
    };
    // One object in one bucket; a bucket keeps its entries in world order.
    struct Entry {
        std::uint64_t order;
        const Filing* filing;
    };

    // The buckets holding the cells that the box can overlap.
    BucketRange bucketsFor(const Box& box) const;
    BucketRange bucketsFor(const Filing& filing) const;
    int bucketColumn(long long x) const;
    int bucketRow(long long y) const;
    std::vector<Entry>& bucket(int column, int row);
    const std::vector<Entry>& bucket(int column, int row) const;
    void refile(Filing& filing, const BucketRange& to);
    // The ways of findOverlaps: a box within one or two buckets (as a box of
    // a few cells mostly is) has their entries walked together in world
    // order; a larger one has its buckets walked one after the other and
    // their finds merged after.
    void walkBuckets(const std::vector<Entry>& first, const std::vector<Entry>& second,
                     const CellSpan& cells, const Object* excluded,
                     std::vector<Object*>& hits) const;
    void walkBucketsInTurn(const BucketRange& range, const CellSpan& cells, const Object* excluded,
                           std::vector<Object*>& hits) const;
    void mergeRuns() const;

    Position origin;                          // the area's corner: the first cell of bucket (0, 0)
    int bucketWidth;                          // cells per bucket, across
    int bucketHeight;                         // cells per bucket, down
    int columnCount;                          // buckets across
    int rowCount;                             // buckets down
    std::vector<std::vector<Entry>> buckets;  // row by row
    std::unordered_map<Object*, Filing> filings;
    std::uint64_t nextOrder;
    mutable std::uint64_t searches;  // findOverlaps calls so far
    // Scratch of walkBucketsInTurn, kept from call to call so that a search
    // does not allocate: the entries found, bucket by bucket, and where each
    // bucket's run of them ends.
    mutable std::vector<Entry> found, merged;
    mutable std::vector<std::size_t> runEnds, mergedRunEnds;
};
