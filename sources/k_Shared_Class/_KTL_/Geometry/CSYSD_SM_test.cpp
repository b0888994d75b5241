#include "_KTL_/Geometry/CSYSD_SM.h"

#include <memory>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace CSYSD_SM_test {

namespace {

CSys<double> Frame(double x)
{
    return CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(x, 0, 0));
}

} // namespace

TEST(CSYSD_SM, SlavesFollowTheFrameUntilItGoes)
{
    auto cs = std::make_unique<CSYSD_SM>(Frame(2));
    EXPECT_TRUE(cs->IsThisSM());
    EXPECT_EQ(cs->ThisSMP(), &cs->thisSM);

    SSlave<CSYSD_SM> a(cs.get());
    SSlave<CSYSD_SM> b(a);
    SSlave<CSYSD_SM> c;
    c = cs.get();
    ASSERT_TRUE(a.IsObj());
    EXPECT_EQ(a.ObjP(), cs.get());
    EXPECT_EQ(b->m_o, Vec3<double>(2, 0, 0));

    // Changes through the frame are what the slaves read.
    cs->m_o = Vec3<double>(5, 6, 7);
    EXPECT_EQ(c.Obj().m_o, Vec3<double>(5, 6, 7));

    cs.reset();
    EXPECT_FALSE(a.IsObj());
    EXPECT_FALSE(b.IsObj());
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(a.ObjP(), nullptr);
    EXPECT_ASRT((void)a->m_o, "operator->", "ObjP()");
}

TEST(CSYSD_SM, CopyTakesTheFrameButNotTheFollowers)
{
    CSYSD_SM first(Frame(1));
    SSlave<CSYSD_SM> follower(&first);

    CSYSD_SM second(first);
    EXPECT_EQ(second.m_o, Vec3<double>(1, 0, 0));
    EXPECT_EQ(follower.ObjP(), &first);
    SSlave<CSYSD_SM> other(&second);
    EXPECT_EQ(other.ObjP(), &second);

    second = Frame(3);
    EXPECT_EQ(other->m_o, Vec3<double>(3, 0, 0));
    first = second;
    EXPECT_EQ(follower->m_o, Vec3<double>(3, 0, 0));
    EXPECT_EQ(follower.ObjP(), &first);
}

TEST(CSYSD_SM, FrameOperationsWorkOnIt)
{
    CSYSD_SM cs;
    EXPECT_EQ(cs.m_k, Vec3<double>());
    cs.AllocI(Vec3<double>(1, 1, 1), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1));
    SSlave<CSYSD_SM> s(&cs);
    EXPECT_EQ(s->CalcVectorWorldToCs(Vec3<double>(2, 3, 4)), Vec2<double>(3, -2));
}

}  // namespace CSYSD_SM_test
