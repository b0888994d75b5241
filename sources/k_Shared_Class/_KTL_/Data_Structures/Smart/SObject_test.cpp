#include "_KTL_/Data_Structures/Smart/SObject.h"

#include <cstdint>
#include <functional>
#include <type_traits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SObject_test {

namespace {

int g_baseDestroyed = 0;
int g_derivedDestroyed = 0;
int g_plainDestroyed = 0;

class Base
{
public:
    virtual ~Base() { ++g_baseDestroyed; }
};

class Derived : public Base
{
public:
    ~Derived() override { ++g_derivedDestroyed; }
    int m_value = 7;
};

// Destroyed through its own, non-virtual destructor.
class PlainDtor
{
public:
    ~PlainDtor() { ++g_plainDestroyed; }
};

struct Vec3D
{
    double x, y, z;
};
static_assert(std::is_trivially_destructible_v<Vec3D>);

struct Key
{
    uint64_t m_hash;
    int m_id;
    uint64_t ShortHashKey() const { return m_hash; }
    bool operator==(const Key& other) const { return m_id == other.m_id; }
};

class SObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { g_baseDestroyed = g_derivedDestroyed = g_plainDestroyed = 0; }
};

} // namespace

// The owner is a vtable and the object pointer, whatever T is.
static_assert(sizeof(SObject<Vec3D>) == 16 && sizeof(SObject<Base>) == 16);

TEST_F(SObjectTest, EmptyReferenceHoldsAndDeletesNothing)
{
    {
        SObject<Base> ref;
        EXPECT_FALSE(ref.IsObj());
        ref.ResetObj();
        EXPECT_FALSE(ref.IsObj());
    }
    EXPECT_EQ(g_baseDestroyed, 0);
}

TEST_F(SObjectTest, DestructionDeletesThroughStaticType)
{
    {
        SObject<Base> poly;
        poly.MoveObj(new Derived);
        SObject<PlainDtor> plain;
        plain.MoveObj(new PlainDtor);
        SObject<Vec3D> vec; // memory only: the leak check of the sanitizer build sees it freed
        vec.MoveObj(new Vec3D{1.0, 2.0, 3.0});
        SObject<const Key> constKey;
        constKey.MoveObj(new const Key{5, 1});
    }
    EXPECT_EQ(g_derivedDestroyed, 1);
    EXPECT_EQ(g_baseDestroyed, 1);
    EXPECT_EQ(g_plainDestroyed, 1);
}

TEST_F(SObjectTest, ResetDeletesAndLetsAnotherObjectIn)
{
    SObject<Base> ref;
    ref.MoveObj(new Derived);
    ref.ResetObj();
    EXPECT_FALSE(ref.IsObj());
    EXPECT_EQ(g_derivedDestroyed, 1);

    Derived* next = new Derived;
    ref.MoveObj(next);
    EXPECT_EQ(&ref.Obj(), next);
    EXPECT_EQ(g_derivedDestroyed, 1);
}

TEST_F(SObjectTest, AllocMakesValueInitialisedObject)
{
    SObject<unsigned int> number;
    number.Alloc();
    ASSERT_TRUE(number.IsObj());
    EXPECT_EQ(number.Obj(), 0u);
    number.ObjM() = 42;
    EXPECT_EQ(*number, 42u);
}

TEST_F(SObjectTest, TakingAnObjectNeedsAnEmptyReference)
{
    SObject<Derived> ref;
    Derived* obj = new Derived;
    EXPECT_EQ(&ref.MoveObjM(obj), obj);
    EXPECT_EQ(ref->m_value, 7);

    SObject<Derived> other;
    Derived* second = new Derived;
    EXPECT_EQ(other.MoveObjMP(second), second);

    // Even the object already held is refused: one object, one owner.
    EXPECT_ASRT(ref.MoveObj(obj), "MoveObj", "m_obj==__null");
    EXPECT_ASRT(ref.MoveObjM(obj), "MoveObjM", "m_obj==__null");
    EXPECT_ASRT(ref.MoveObjMP(obj), "MoveObjMP", "m_obj==__null");
    EXPECT_ASRT(ref.Alloc(), "Alloc", "m_obj==__null");
}

TEST_F(SObjectTest, ReadingEmptyReferenceStops)
{
    struct Case
    {
        std::function<void(SObject<Key>&)> read;
        const char* func;
        const char* expr;
    };
    const Case cases[] = {
        {[](SObject<Key>& r) { r.Obj(); }, "Obj", "m_obj!=__null"},
        {[](SObject<Key>& r) { r.ObjM(); }, "ObjM", "m_obj!=__null"},
        {[](SObject<Key>& r) { r.ObjCastM<Key>(); }, "ObjCastM", "m_obj!=__null"},
        {[](SObject<Key>& r) { r.ShortHashKey(); }, "ShortHashKey", "m_obj!=__null"},
        {[](SObject<Key>& r) { *r; }, "operator*", "m_obj != __null"},
        {[](SObject<Key>& r) { *static_cast<const SObject<Key>&>(r); }, "operator*", "m_obj != __null"},
        {[](SObject<Key>& r) { (void)r->m_id; }, "operator->", "m_obj != __null"},
        {[](SObject<Key>& r) { (void)static_cast<const SObject<Key>&>(r)->m_id; }, "operator->", "m_obj != __null"},
    };
    for (const Case& c : cases) {
        SObject<Key> empty;
        EXPECT_ASRT(c.read(empty), c.func, c.expr);
    }
}

TEST_F(SObjectTest, HashKeyAndEqualityComeFromHeldObject)
{
    SObject<Key> a;
    a.MoveObj(new Key{0x1234, 1});
    SObject<Key> sameId;
    sameId.MoveObj(new Key{0x9999, 1});
    SObject<Key> otherId;
    otherId.MoveObj(new Key{0x1234, 2});

    EXPECT_EQ(a.ShortHashKey(), 0x1234u);
    EXPECT_TRUE(a == sameId);
    EXPECT_FALSE(a == otherId);
}

TEST_F(SObjectTest, ObjCastMViewsHeldObjectAsDerivedClass)
{
    SObject<Base> ref;
    ref.MoveObj(new Derived);
    ref.ObjCastM<Derived>().m_value = 11;
    EXPECT_EQ(static_cast<const Derived&>(ref.Obj()).m_value, 11);
}

}  // namespace SObject_test
