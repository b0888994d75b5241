#include "_KTL_/Data_Structures/Smart/Legacy/SContainer.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SContainer_test {

namespace {

std::vector<int> g_deleted_ids;

class Obj {
public:
    explicit Obj(int id) : m_id(id) {}
    virtual ~Obj() { g_deleted_ids.push_back(m_id); }
    int m_id;
};

using SP = SPointer<Obj>;
using List = SContainer<Obj>;

// A list of n elements, element i the only reference to an object of id i.
void FillList(List& list, int n)
{
    for (int i = 0; i < n; i++) {
        SP* element = new SP();
        list.m_sp.AddItemToArray(element, 4);
        element->MoveObj(new Obj(i), &list, i);
    }
}

// The ids the elements hold, and the index each element's record names.
void ExpectElements(List& list, const std::vector<int>& ids)
{
    ASSERT_EQ(list.m_sp.Count(), static_cast<int>(ids.size()));
    for (int i = 0; i < list.m_sp.Count(); i++) {
        const SP* element = list.GetSP(i);
        ASSERT_NE(element, nullptr) << i;
        EXPECT_EQ(element->ex_obj->m_id, ids[i]) << i;
        ASSERT_EQ(element->ex_ref->m_ref.Count(), 1) << i;
        EXPECT_EQ(element->ex_ref->m_ref.Get(0).list, &list) << i;
        EXPECT_EQ(element->ex_ref->m_ref.Get(0).index, i) << i;
    }
}

void DeleteAll(List& list)
{
    while (list.m_sp.Count() > 0)
        list.Delete(list.m_sp.Count() - 1, true);
}

class SContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_deleted_ids.clear(); }
};

} // namespace

TEST_F(SContainerTest, DeleteMovesLaterElementsAndReindexesTheirRecords)
{
    struct Case {
        int count;
        int index;
        bool fast;
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {3, 0, true, {2, 1}},
        {3, 0, false, {1, 2}},
        {4, 1, false, {0, 2, 3}},
        {4, 1, true, {0, 3, 2}},
        {3, 2, true, {0, 1}},
        {3, 2, false, {0, 1}},
        {1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " elements, delete " << c.index << (c.fast ? " fast" : ""));
        g_deleted_ids.clear();
        List list;
        FillList(list, c.count);
        list.Delete(c.index, c.fast);
        EXPECT_EQ(g_deleted_ids, std::vector<int>{c.index});
        ExpectElements(list, c.remaining);
        // The vacated last slot is left empty.
        EXPECT_EQ(list.m_sp.m_array[c.count - 1], nullptr);
        DeleteAll(list);
    }
}

TEST_F(SContainerTest, DeleteOfEmptySlotOnlyClosesTheGap)
{
    List list;
    FillList(list, 1);
    list.m_sp.AddItemToArray(nullptr, 4);
    SP* element = new SP();
    list.m_sp.AddItemToArray(element, 4);
    element->MoveObj(new Obj(2), &list, 2);
    list.Delete(1, false);
    EXPECT_TRUE(g_deleted_ids.empty());
    ExpectElements(list, {0, 2});
    // A null element moved by the slow path needs no record.
    list.m_sp.AddItemToArray(nullptr, 4);
    list.Delete(0, false);
    EXPECT_EQ(g_deleted_ids, std::vector<int>{0});
    ASSERT_EQ(list.m_sp.Count(), 2);
    EXPECT_EQ(list.GetSP(0)->ex_ref->m_ref.Get(0).index, 0);
    EXPECT_EQ(list.GetSP(1), nullptr);
    list.Delete(1, true);
    DeleteAll(list);
}

TEST_F(SContainerTest, ExcludeRemovesEveryEntryOfThePointer)
{
    List list;
    SP a, b, c;
    FillList(list, 2);
    List rec;
    rec.m_sp.AddItemToArray(&a, 4);
    rec.m_sp.AddItemToArray(&b, 4);
    rec.m_sp.AddItemToArray(&c, 4);
    for (int i = 0; i < 2; i++) {
        SContainerObjRef<Obj>& ref = rec.m_ref.AddNew(4);
        ref.list = &list;
        ref.index = i;
    }
    EXPECT_EQ(rec.Exclude(&a), 4);
    ASSERT_EQ(rec.m_sp.Count(), 2);
    EXPECT_EQ(rec.GetSP(0), &c);
    EXPECT_EQ(rec.GetSP(1), &b);
    EXPECT_EQ(rec.Exclude(list.GetSP_M(0)), 3);
    ASSERT_EQ(rec.m_ref.Count(), 1);
    EXPECT_EQ(rec.m_ref.Get(0).index, 1);
    // A pointer the record does not list changes nothing.
    SP other;
    EXPECT_EQ(rec.Exclude(&other), 3);
    DeleteAll(list);
    EXPECT_EQ(g_deleted_ids.size(), 2u);
}

TEST_F(SContainerTest, IndexOutsideTheListStops)
{
    struct Case {
        std::function<void(List&)> run;
        const char* func;
    };
    const Case cases[] = {
        {[](List& l) { l.GetSP(2); }, "GetSP"},
        {[](List& l) { l.GetSP_M(-1); }, "GetSP_M"},
        {[](List& l) { l.Delete(2, true); }, "Delete"},
        {[](List& l) { l.Delete(-1, false); }, "Delete"},
    };
    for (const Case& c : cases) {
        List list;
        list.m_sp.AddItemToArray(nullptr, 4);
        list.m_sp.AddItemToArray(nullptr, 4);
        EXPECT_ASRT(c.run(list), c.func, "index>=0 && index<count");
    }
}

}  // namespace SContainer_test
