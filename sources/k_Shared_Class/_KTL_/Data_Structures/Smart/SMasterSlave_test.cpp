#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "testing/AsrtDeath.h"

namespace SMasterSlave_test {

namespace {

int g_plainDestroyed = 0;
int g_selfDestroyed = 0;

// Like a cell: no master of its own, so a master attached to it owns it.
class Plain
{
public:
    virtual ~Plain() { ++g_plainDestroyed; }
    virtual bool IsThisSM() const { return false; }
    virtual const SSlaveBase& ThisSM() const
    {
        AsrtInvalidRef();
        std::abort();
    }
    virtual SSlaveBase& ThisSMM()
    {
        AsrtInvalidRef();
        std::abort();
    }
    virtual const SSlaveBase* ThisSMP() const
    {
        AsrtInvalidRef();
        std::abort();
    }
    virtual SSlaveBase* ThisSMMP()
    {
        AsrtInvalidRef();
        std::abort();
    }
    int m_tag = 0;
};

// Like a hierarchical cell: publishes itself through the master it embeds.
class Self : public Plain
{
public:
    Self() { thisSM.MoveObjM(this); }
    ~Self() override { ++g_selfDestroyed; }
    bool IsThisSM() const override { return true; }
    const SSlaveBase& ThisSM() const override { return thisSM; }
    SSlaveBase& ThisSMM() override { return thisSM; }
    const SSlaveBase* ThisSMP() const override { return &thisSM; }
    SSlaveBase* ThisSMMP() override { return &thisSM; }
    SMaster<Self> thisSM;
};

class SelfLeaf : public Self
{
public:
    int m_leaf = 9;
};

// A root of its own hierarchy that answers its master under the master's own type.
class Root
{
public:
    Root() { thisSM.MoveObjM(this); }
    virtual ~Root() = default;
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<Root>& ThisSM() const { return thisSM; }
    virtual SMaster<Root>& ThisSMM() { return thisSM; }
    virtual const SMaster<Root>* ThisSMP() const { return &thisSM; }
    virtual SMaster<Root>* ThisSMMP() { return &thisSM; }
    SMaster<Root> thisSM;
};

class RootLeaf : public Root
{
public:
    int m_leaf = 5;
};

// A self-mastered object made in a block that holds its record as well.
class InBlock
{
public:
    explicit InBlock(SRefCounter* record) { thisSM.MoveObjMIn(this, record); }
    virtual ~InBlock() = default;
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<InBlock>& ThisSM() const { return thisSM; }
    virtual SMaster<InBlock>& ThisSMM() { return thisSM; }
    virtual const SMaster<InBlock>* ThisSMP() const { return &thisSM; }
    virtual SMaster<InBlock>* ThisSMMP() { return &thisSM; }
    SMaster<InBlock> thisSM;
};

struct Block {
    alignas(16) unsigned char record[32];
    alignas(16) unsigned char object[sizeof(InBlock)];
};

int g_releases = 0;
void* g_released = nullptr;

void CountRelease(void* block)
{
    ++g_releases;
    g_released = block;
}

// A slave that shows the record it shares.
template <class T>
class Probe : public SSlave<T>
{
public:
    using SSlave<T>::SSlave;
    using SSlave<T>::operator=;
    Probe() = default;
    Probe(const SSlave<T>& ref) : SSlave<T>(ref) {}
    SRefCounter* Record() const { return this->ex_ref; }
};

// The number of references sharing rec, read without changing it.
int CountOf(SRefCounter* rec)
{
    int count = 0;
    while (rec->IsValidCount()) {
        rec->DecRef();
        ++count;
    }
    for (int i = 0; i < count; ++i)
        rec->IncRef();
    return count;
}

const char* const kCastExpr = "dynamic_cast<const Sha*>(ObjP()) != nullptr";

// __func__ of a conversion function template to a class template instance:
// g++ spells the template, clang only the template's name.
#if defined(__clang__)
const char* const kToPlainSlave = "operator SSlave";
#else
const char* const kToPlainSlave = "operator SSlave<U>";
#endif

class SMasterSlaveTest : public ::testing::Test
{
protected:
    void SetUp() override { g_plainDestroyed = g_selfDestroyed = 0; }
};

} // namespace

// Every reference is a vtable and the record pointer, whatever its element type.
static_assert(sizeof(SSlave<Plain>) == 16 && sizeof(SMaster<Self>) == 16);

TEST_F(SMasterSlaveTest, EmptySlaveIsInertAndCopiesEmpty)
{
    Probe<Self> empty;
    empty.Release();
    Probe<Self> copy(empty);
    Probe<Self> fromNull(static_cast<Self*>(nullptr));
    for (Probe<Self>* s : {&empty, &copy, &fromNull}) {
        EXPECT_EQ(s->Record(), nullptr);
        EXPECT_FALSE(s->IsObj());
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->ObjP(), nullptr);
        EXPECT_EQ(s->ObjMP(), nullptr);
    }
}

TEST_F(SMasterSlaveTest, SlavesOfEveryClassOnThePathShareTheOwnMastersRecord)
{
    SelfLeaf leaf;
    Probe<SelfLeaf> asLeaf(&leaf);
    Probe<Self> asSelf(&leaf);
    Probe<Plain> asPlain(&leaf); // a base class without a master of its own, as a cell's slave
    SRefCounter* rec = asSelf.Record();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(asLeaf.Record(), rec);
    EXPECT_EQ(asPlain.Record(), rec);
    EXPECT_EQ(CountOf(rec), 4);

    EXPECT_EQ(&asLeaf.Obj(), &leaf);
    EXPECT_EQ(asSelf.ObjP(), static_cast<Self*>(&leaf));
    EXPECT_EQ(asPlain.ObjP(), static_cast<Plain*>(&leaf));
    EXPECT_EQ(asLeaf->m_leaf, 9);
    asPlain.ObjM().m_tag = 5;
    asLeaf.ObjMP()->m_leaf = 6;
    EXPECT_EQ(leaf.m_tag, 5);
    EXPECT_EQ(leaf.m_leaf, 6);
}

TEST_F(SMasterSlaveTest, AssigningWithinOneRecordKeepsCount)
{
    Self obj;
    Probe<Self> a(&obj);
    Probe<Self> b(a);
    SRefCounter* rec = a.Record();
    ASSERT_EQ(CountOf(rec), 3);

    SSlave<Self>& alias = a;
    a = alias;
    a = b;
    a = &obj;
    b = obj.thisSM;
    EXPECT_EQ(CountOf(rec), 3);
    EXPECT_EQ(a.Record(), rec);
    EXPECT_EQ(b.Record(), rec);
}

TEST_F(SMasterSlaveTest, AssignmentMovesTheShareToAnotherRecord)
{
    Self first;
    Self second;
    Probe<Self> onFirst(&first);
    Probe<Self> onSecond(&second);
    SRefCounter* firstRec = onFirst.Record();
    SRefCounter* secondRec = onSecond.Record();

    Probe<Self> moving(&first);
    ASSERT_EQ(CountOf(firstRec), 3);
    moving = &second;
    EXPECT_EQ(CountOf(firstRec), 2);
    EXPECT_EQ(CountOf(secondRec), 3);
    EXPECT_EQ(moving.ObjP(), &second);

    moving = onFirst;
    EXPECT_EQ(CountOf(firstRec), 3);
    EXPECT_EQ(CountOf(secondRec), 2);

    moving = static_cast<Self*>(nullptr);
    EXPECT_EQ(moving.Record(), nullptr);
    EXPECT_EQ(CountOf(firstRec), 2);
}

TEST_F(SMasterSlaveTest, OwnerDeletingSelfMasteredObjectOrphansThreeSlaves)
{
    SObject<Self> owner;
    SelfLeaf* leaf = new SelfLeaf;
    owner.MoveObj(leaf);
    Probe<Self> first(leaf);
    Probe<SelfLeaf> second(leaf);
    Probe<Plain> third(leaf);
    SRefCounter* rec = first.Record();

    owner.ResetObj();
    EXPECT_EQ(g_selfDestroyed, 1);
    EXPECT_EQ(g_plainDestroyed, 1);
    EXPECT_EQ(CountOf(rec), 3);
    EXPECT_FALSE(first.IsObj());
    EXPECT_FALSE(second.IsObj());
    EXPECT_FALSE(third.IsObj());
    EXPECT_TRUE(third.IsEmpty());
    EXPECT_EQ(first.ObjP(), nullptr);
    EXPECT_EQ(second.ObjMP(), nullptr);

    EXPECT_ASRT(first.Obj(), "Obj", "m_obj!=__null");
    EXPECT_ASRT(second.ObjM(), "ObjM", "m_obj!=__null");
    EXPECT_ASRT((void)third->m_tag, "operator->", "ObjP()");

    first.Release();
    EXPECT_EQ(CountOf(rec), 2);
    second.Release();
    EXPECT_EQ(CountOf(rec), 1);
    third.Release(); // frees the record: the sanitizer build sees no leak and no later use
    EXPECT_EQ(third.Record(), nullptr);
    EXPECT_EQ(g_selfDestroyed, 1);
}

// A master drawn onto a self-mastered object's record (Link takes any
// reference) is not its own: its destruction must not delete the object.
TEST_F(SMasterSlaveTest, SecondMasterOnASelfMasteredRecordLeavesTheObjectAlive)
{
    Self self;
    Probe<Self> follower(&self);
    {
        SMaster<Self> other;
        EXPECT_TRUE(SSlave<Self>::Link(other, follower));
        EXPECT_EQ(other.ObjP(), &self);
    }
    EXPECT_EQ(g_selfDestroyed, 0);
    EXPECT_EQ(CountOf(follower.Record()), 2);
}

TEST_F(SMasterSlaveTest, DestroyedMasterDeletesItsPlainObjectAtOnce)
{
    Probe<Plain> follower;
    SRefCounter* rec = nullptr;
    {
        SMaster<Plain> master;
        master.MoveObjM(new Plain);
        follower = master;
        rec = follower.Record();
        EXPECT_EQ(CountOf(rec), 2);
        EXPECT_TRUE(follower.IsObj());
    }
    EXPECT_EQ(g_plainDestroyed, 1);
    EXPECT_FALSE(follower.IsObj());
    EXPECT_EQ(CountOf(rec), 1);
}

TEST_F(SMasterSlaveTest, MastersShareGivenUpLastDeletesPlainObjectWithRecord)
{
    SMaster<Plain> master;
    master.MoveObjM(new Plain);
    master.Release();
    EXPECT_EQ(g_plainDestroyed, 1);
    EXPECT_TRUE(master.IsEmpty());
}

TEST_F(SMasterSlaveTest, MasterTakesOnePlainObject)
{
    SMaster<Plain> master;
    Plain* obj = new Plain;
    EXPECT_EQ(&master.MoveObjM(obj), &master);
    master.MoveObjM(obj); // the object already held: no change
    Probe<Plain> follower(master);
    EXPECT_EQ(CountOf(follower.Record()), 2);
    EXPECT_EQ(follower.ObjP(), obj);

    Plain other;
    EXPECT_ASRT(master.MoveObjM(&other), "MoveObj", "m_obj==__null");
}

TEST_F(SMasterSlaveTest, SelfMasteredObjectAttachesOnlyToItsOwnEmptyMaster)
{
    Self obj;
    SMaster<Self> foreign;
    EXPECT_ASRT(foreign.MoveObjM(&obj), "MoveObjM", "reinterpret_cast<SMaster<T>*>(&(obj->ThisSM()))==this");
    EXPECT_ASRT(obj.thisSM.MoveObjM(&obj), "MoveObjM", "SSlave<T>::ex_ref == __null");
}

TEST_F(SMasterSlaveTest, RecordCannotEmptyWhileSelfMasteredObjectIsInIt)
{
    EXPECT_ASRT(
        {
            Self obj;
            obj.thisSM.Release();
        },
        "ExcludeObj", "IsValidCount()");
}

TEST_F(SMasterSlaveTest, SlaveFollowsOnlySelfMasteredObjects)
{
    Plain plain;
    EXPECT_ASRT({ SSlave<Plain> s(&plain); }, "SSlave", "obj->IsThisSM()");
    SSlave<Plain> s;
    EXPECT_ASRT(s = &plain, "operator=", "obj->IsThisSM()");
}

TEST_F(SMasterSlaveTest, ReadingEmptySlaveStops)
{
    struct Case
    {
        std::function<void(SSlave<Self>&)> read;
        const char* func;
        const char* expr;
    };
    const Case cases[] = {
        {[](SSlave<Self>& s) { s.Obj(); }, "Obj", "ex_ref != __null"},
        {[](SSlave<Self>& s) { s.ObjM(); }, "ObjM", "ex_ref != __null"},
        {[](SSlave<Self>& s) { (void)s->m_tag; }, "operator->", "ObjP()"},
        {[](SSlave<Self>& s) { (void)static_cast<const SSlave<Self>&>(s)->m_tag; }, "operator->", "ObjP()"},
        {[](SSlave<Self>& s) { s.ObjCast<Self>(); }, "ObjCast", kCastExpr},
        {[](SSlave<Self>& s) { s.ObjCastM<Self>(); }, "ObjCastM", kCastExpr},
    };
    for (const Case& c : cases) {
        SSlave<Self> empty;
        EXPECT_ASRT(c.read(empty), c.func, c.expr);
    }
}

TEST_F(SMasterSlaveTest, ObjCastTestsTheObjectsClass)
{
    Self self;
    SelfLeaf leaf;
    SSlave<Self> toSelf(&self);
    SSlave<Self> toLeaf(&leaf);
    EXPECT_EQ(toLeaf.ObjCast<SelfLeaf>().m_leaf, 9);
    toLeaf.ObjCastM<SelfLeaf>().m_leaf = 4;
    EXPECT_EQ(leaf.m_leaf, 4);
    EXPECT_ASRT(toSelf.ObjCast<SelfLeaf>(), "ObjCast", kCastExpr);
    EXPECT_ASRT(toSelf.ObjCastM<SelfLeaf>(), "ObjCastM", kCastExpr);
}

TEST_F(SMasterSlaveTest, OwnerOfSelfMasteredObjectConvertsToSlaveOfItsMaster)
{
    SObject<Self> owner;
    SelfLeaf* leaf = new SelfLeaf;
    owner.MoveObj(leaf);
    SSlave<Plain> asPlain = owner;
    SSlave<SelfLeaf> asLeaf = owner;
    const SSlave<Self>& asSelf = owner;
    Probe<Self> probe(leaf);
    EXPECT_EQ(CountOf(probe.Record()), 5);
    EXPECT_EQ(asPlain.ObjP(), static_cast<Plain*>(leaf));
    EXPECT_EQ(asLeaf.ObjP(), leaf);
    EXPECT_EQ(asSelf.ObjP(), leaf);

    owner.ResetObj();
    EXPECT_FALSE(asPlain.IsObj());
    EXPECT_FALSE(asLeaf.IsObj());
    EXPECT_FALSE(asSelf.IsObj());
    EXPECT_EQ(CountOf(probe.Record()), 4);
}

TEST_F(SMasterSlaveTest, OwnerWithoutSelfMasteredObjectDoesNotConvert)
{
    SObject<Plain> empty;
    SObject<Plain> plain;
    plain.MoveObj(new Plain);
    EXPECT_ASRT({ SSlave<Plain> s = empty; }, kToPlainSlave, "IsObj() && m_obj->IsThisSM()");
    EXPECT_ASRT({ SSlave<Plain> s = plain; }, kToPlainSlave, "IsObj() && m_obj->IsThisSM()");
}

TEST_F(SMasterSlaveTest, AccessorsTypedAsTheOwnMasterServeAsWell)
{
    SObject<Root> owner;
    RootLeaf* leaf = new RootLeaf;
    owner.MoveObj(leaf);
    SSlave<RootLeaf> fromPointer(leaf);
    SSlave<Root> fromOwner = owner;
    EXPECT_EQ(fromPointer->m_leaf, 5);
    EXPECT_EQ(fromOwner.ObjP(), leaf);

    SMaster<Root> foreign;
    EXPECT_ASRT(foreign.MoveObjM(leaf), "MoveObjM", "reinterpret_cast<SMaster<T>*>(&(obj->ThisSM()))==this");

    owner.ResetObj();
    EXPECT_FALSE(fromPointer.IsObj());
    EXPECT_FALSE(fromOwner.IsObj());
}

// Links of cuts: two references joined onto the one index they are to share.
TEST(SSlaveLink, JoinsOntoTheIndexThatIsThere)
{
    Index x(1), y(2);
    {
        SSlave<Index> a(&x), b;
        EXPECT_TRUE(SSlave<Index>::Link(a, b));
        EXPECT_EQ(b.ObjP(), &x);
        SSlave<Index> c, d(&y);
        EXPECT_TRUE(SSlave<Index>::Link(c, d));
        EXPECT_EQ(c.ObjP(), &y);
        // Same index: nothing to do.
        EXPECT_TRUE(SSlave<Index>::Link(a, b));
        EXPECT_EQ(a.ObjP(), &x);
    }
    {
        // A reference whose index has gone leaves that record for the one
        // that still has an index.
        Index* gone = new Index(3);
        SSlave<Index> a(gone), b(&x);
        delete gone;
        EXPECT_TRUE(SSlave<Index>::Link(a, b));
        EXPECT_EQ(a.ObjP(), &x);
        EXPECT_EQ(b.ObjP(), &x);
    }
}

TEST(SSlaveLink, TwoDifferentIndicesStayApart)
{
    Index x(1), y(2);
    SSlave<Index> a(&x), b(&y);
    EXPECT_FALSE(SSlave<Index>::Link(a, b));
    EXPECT_EQ(a.ObjP(), &x);
    EXPECT_EQ(b.ObjP(), &y);
}

// Without any index the two share a record of none (a leak or a double free
// of it shows under the sanitizers).
TEST(SSlaveLink, WithoutAnIndexBothShareOneEmptyRecord)
{
    SSlave<Index> a, b;
    EXPECT_TRUE(SSlave<Index>::Link(a, b));
    EXPECT_FALSE(a.IsObj());
    EXPECT_FALSE(b.IsObj());
    EXPECT_TRUE(SSlave<Index>::Link(a, b));
    Index x(4);
    SSlave<Index> c(&x);
    EXPECT_TRUE(SSlave<Index>::Link(c, b));
    EXPECT_EQ(b.ObjP(), &x);
    EXPECT_FALSE(a.IsObj());
}

// The block of an object whose record it holds goes with the object when
// nothing else shares the record, else with the last slave, which sees the
// object gone first.
TEST_F(SMasterSlaveTest, RecordInTheObjectsBlockGoesWithItsLastReference)
{
    for (const int slaves : {0, 2}) {
        SCOPED_TRACE(slaves);
        g_releases = 0;
        g_released = nullptr;
        Block block;
        SRefCounter* rec = SRefCounter::MakeInBlock(block.record);
        InBlock* obj = ::new (block.object) InBlock(rec);
        std::vector<SSlave<InBlock>> held(static_cast<std::size_t>(slaves), SSlave<InBlock>(obj));
        EXPECT_EQ(CountOf(rec), 1 + slaves);
        obj->~InBlock();
        EXPECT_EQ(rec->LeaveBlock(&CountRelease), slaves == 0);
        for (const SSlave<InBlock>& slave : held)
            EXPECT_TRUE(slave.IsEmpty());
        EXPECT_EQ(g_releases, 0);
        held.clear();
        EXPECT_EQ(g_releases, slaves == 0 ? 0 : 1);
        EXPECT_EQ(g_released, slaves == 0 ? nullptr : static_cast<void*>(block.record));
    }
}

}  // namespace SMasterSlave_test
