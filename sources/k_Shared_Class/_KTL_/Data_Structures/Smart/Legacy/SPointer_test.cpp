#include "_KTL_/Data_Structures/Smart/Legacy/SPointer.h"

#include <functional>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SPointer_test {

namespace {

int g_deleted = 0;

class Obj {
public:
    explicit Obj(int id = 0) : m_id(id) {}
    virtual ~Obj() { ++g_deleted; }
    int m_id;
};

using SP = SPointer<Obj>;
using List = SContainer<Obj>;

// Enters a second free reference into the record of an attached one.
void JoinFree(SP& attached, SP& joining)
{
    joining.ex_obj = attached.ex_obj;
    joining.ex_ref = attached.ex_ref;
    attached.ex_ref->m_sp.AddItemToArray(&joining, 4);
}

// Appends a new element to list that shares the record of attached.
SP* JoinElement(SP& attached, List& list)
{
    SP* element = new SP();
    int index = list.m_sp.AddItemToArray(element, 4);
    element->ex_obj = attached.ex_obj;
    element->ex_ref = attached.ex_ref;
    SContainerObjRef<Obj>& ref = attached.ex_ref->m_ref.AddNew(4);
    ref.list = &list;
    ref.index = index;
    return element;
}

class SPointerTest : public ::testing::Test {
protected:
    void SetUp() override { g_deleted = 0; }
};

} // namespace

TEST_F(SPointerTest, FreeAttachListsPointerInNewRecord)
{
    SP p;
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_TRUE(p.IsSPointer());
    Obj* obj = new Obj(1);
    p.MoveObj(obj);
    EXPECT_FALSE(p.IsEmpty());
    EXPECT_EQ(p.ex_obj, obj);
    ASSERT_NE(p.ex_ref, nullptr);
    EXPECT_EQ(p.ex_ref->m_sp.Count(), 1);
    EXPECT_EQ(p.ex_ref->m_sp.m_count_mem, 4);
    EXPECT_EQ(p.ex_ref->GetSP(0), &p);
    EXPECT_EQ(p.ex_ref->m_ref.Count(), 0);
}

TEST_F(SPointerTest, ElementAttachRecordsListAndIndex)
{
    List list;
    SP* element = new SP();
    list.m_sp.AddItemToArray(nullptr, 4);
    list.m_sp.AddItemToArray(element, 4);
    element->MoveObj(new Obj(1), &list, 1);
    ASSERT_NE(element->ex_ref, nullptr);
    EXPECT_EQ(element->ex_ref->m_sp.Count(), 0);
    ASSERT_EQ(element->ex_ref->m_ref.Count(), 1);
    EXPECT_EQ(element->ex_ref->m_ref.CountMem(), 4);
    EXPECT_EQ(element->ex_ref->m_ref.Get(0).list, &list);
    EXPECT_EQ(element->ex_ref->m_ref.Get(0).index, 1);
    list.Delete(1, false);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(list.m_sp.Count(), 1);
}

TEST_F(SPointerTest, LastReleaseDeletesObjectAndRecord)
{
    {
        SP p;
        p.MoveObj(new Obj());
        EXPECT_TRUE(p.ResetObj());
        EXPECT_EQ(g_deleted, 1);
        EXPECT_TRUE(p.IsEmpty());
        EXPECT_EQ(p.ex_ref, nullptr);
        // Releasing an empty pointer is harmless and not a last release.
        EXPECT_FALSE(p.ResetObj());
    }
    EXPECT_EQ(g_deleted, 1);
    {
        SP p;
        p.MoveObj(new Obj());
    }
    EXPECT_EQ(g_deleted, 2);
}

TEST_F(SPointerTest, ExcludeObjOnLastReferenceHandsObjectBack)
{
    SP p;
    Obj* obj = new Obj(3);
    p.MoveObj(obj);
    Obj* out = p.ExcludeObj();
    EXPECT_EQ(out, obj);
    EXPECT_EQ(g_deleted, 0);
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_EQ(p.ex_ref, nullptr);
    delete out;
}

TEST_F(SPointerTest, SharedRecordCountsBothKindsAndKeepsObjectUntilLast)
{
    List list;
    SP free_ref;
    Obj* obj = new Obj();
    free_ref.MoveObj(obj);
    JoinElement(free_ref, list);
    SContainer<Obj>* rec = free_ref.ex_ref;
    EXPECT_EQ(rec->m_sp.Count() + rec->m_ref.Count(), 2);

    EXPECT_FALSE(free_ref.ResetObj());
    EXPECT_EQ(g_deleted, 0);
    EXPECT_EQ(rec->m_sp.Count(), 0);
    EXPECT_EQ(rec->m_ref.Count(), 1);
    EXPECT_EQ(list.GetSP(0)->ex_obj, obj);

    list.Delete(0, true);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(list.m_sp.Count(), 0);
}

TEST_F(SPointerTest, ExcludeObjOnSharedReferenceAnswersNull)
{
    SP a, b;
    a.MoveObj(new Obj());
    JoinFree(a, b);
    EXPECT_EQ(b.ExcludeObj(), nullptr);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(g_deleted, 0);
    EXPECT_EQ(a.ex_ref->m_sp.Count(), 1);
    EXPECT_EQ(a.ex_ref->GetSP(0), &a);
}

TEST_F(SPointerTest, ReplaceObjDeletesOldOnceAndRepointsEveryReference)
{
    List list;
    SP a, b;
    a.MoveObj(new Obj(1));
    JoinFree(a, b);
    SP* element = JoinElement(a, list);
    SContainer<Obj>* rec = a.ex_ref;
    Obj* fresh = new Obj(2);
    a.ReplaceObj(fresh);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(a.ex_obj, fresh);
    EXPECT_EQ(b.ex_obj, fresh);
    EXPECT_EQ(element->ex_obj, fresh);
    EXPECT_EQ(a.ex_ref, rec);
    EXPECT_EQ(rec->m_sp.Count() + rec->m_ref.Count(), 3);

    // Replacing by the object already held keeps it alive.
    a.ReplaceObj(fresh);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(a.ex_obj->m_id, 2);

    list.Delete(0, false);
    b.ResetObj();
    EXPECT_EQ(g_deleted, 1);
    a.ResetObj();
    EXPECT_EQ(g_deleted, 2);
}

TEST_F(SPointerTest, DeleteAllRefsFromFreeReferenceResetsEverything)
{
    List first, second;
    first.m_sp.AddItemToArray(nullptr, 4);
    SP a, b, c;
    a.MoveObj(new Obj());
    JoinFree(a, b);
    JoinElement(a, first);
    JoinElement(a, second);
    JoinElement(a, first);
    JoinFree(a, c);
    a.DeleteAllRefs(true);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(first.m_sp.Count(), 1);
    EXPECT_EQ(second.m_sp.Count(), 0);
}

TEST_F(SPointerTest, DeleteAllRefsFromListElementLeavesItTheOnlyReference)
{
    List list;
    SP a, b;
    a.MoveObj(new Obj());
    JoinFree(a, b);
    JoinElement(a, list);
    SP* self = JoinElement(a, list);
    JoinElement(a, list);
    SContainer<Obj>* rec = a.ex_ref;
    self->DeleteAllRefs(false);
    EXPECT_EQ(g_deleted, 0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(b.IsEmpty());
    ASSERT_EQ(list.m_sp.Count(), 1);
    EXPECT_EQ(list.GetSP(0), self);
    EXPECT_EQ(self->ex_ref, rec);
    EXPECT_EQ(rec->m_sp.Count(), 0);
    ASSERT_EQ(rec->m_ref.Count(), 1);
    EXPECT_EQ(rec->m_ref.Get(0).index, 0);
    list.Delete(0, false);
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(SPointerTest, MisuseStopsWithItsCheck)
{
    struct Case {
        std::function<void()> run;
        const char* func;
        const char* expr;
    };
    const Case cases[] = {
        {[] {
             SP p;
             p.MoveObj(new Obj());
             p.MoveObj(new Obj());
         },
         "MoveObj", "(ex_obj==__null) && (ex_ref==__null)"},
        {[] {
             List list;
             SP p;
             p.MoveObj(new Obj());
             p.MoveObj(new Obj(), &list, 0);
         },
         "MoveObj", "(ex_obj==__null) && (ex_ref==__null)"},
        {[] { SP().ReplaceObj(new Obj()); }, "ReplaceObj", "ex_obj!=__null"},
        {[] {
             List list;
             SP().ReIndexSContainerItem(&list, 1, 0);
         },
         "ReIndexSContainerItem", "ex_ref"},
    };
    for (const Case& c : cases)
        EXPECT_ASRT(c.run(), c.func, c.expr);
}

}  // namespace SPointer_test
