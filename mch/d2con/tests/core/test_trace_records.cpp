// The records of contour tracing: shared nodes counted by their cut points,
// result lists that free only their own results, branch lists.

#include "obj_fixture.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

// Builds the records of contour tracing by hand and checks who owns what as they are torn down.
// Cut points share a node and keep its use count. Result lists can hold results of another list,
// told apart by myList, and a result can carry a list of branches. The lists do not free the cut
// points their results refer to, so the lists are destroyed first and a shared cut point after
// them.
TEST(D2conTraceRecords, ANodeGoesWithItsLastCutPoint)
{
    MakeContCutPoint* a = MakeContCutPoint::createWithNode(GDGVector(1, 2, 0), nullptr);
    MakeContNodeDetails* node = a->aNode;
    MakeContCutPoint* b = MakeContCutPoint::createSharing(node, nullptr);
    MakeContCutPoint* c = MakeContCutPoint::createSharing(node, nullptr);
    EXPECT_EQ(node->useCount, 3);
    EXPECT_EQ(b->aNode, node);
    MakeContCutPoint::destroy(a);
    MakeContCutPoint::destroy(b);
    // Still in use by c: its flags and position read as they were set.
    node->setOfInterest();
    EXPECT_EQ(node->useCount, 1);
    EXPECT_TRUE(node->isOfInterest());
    EXPECT_FALSE(node->isUsed());
    EXPECT_EQ(c->aNode->aNode, GDGVector(1, 2, 0));
    MakeContCutPoint::destroy(c);
}

TEST(D2conTraceRecords, NodeFlagsAreIndependent)
{
    MakeContNodeDetails node(GDGVector(0, 0, 0));
    node.setVisited();
    EXPECT_TRUE(node.isUsed());
    // isUsed holds while either of the two flags is set, so clearing the visited flag alone leaves
    // the node in use until the final-result flag goes too.
    node.setInFinalResult();
    node.clearVisited();
    EXPECT_TRUE(node.isUsed());
    EXPECT_FALSE(node.isOfInterest());
    node.clearInFinalResult();
    EXPECT_FALSE(node.isUsed());
    EXPECT_EQ(node.flags, 0);
}

TEST(D2conTraceRecords, AListFreesOnlyItsOwnResults)
{
    MakeContCutPoint* cut = MakeContCutPoint::createWithNode(GDGVector(0, 0, 0), nullptr);
    auto* owner = new MakeContResultList;
    auto* borrower = new MakeContResultList;
    MakeContResult* kept = owner->addResult(cut);
    EXPECT_EQ(kept->myList, owner);
    auto* branch = new MakeContResultList;
    branch->addResult(cut);
    kept->addBranch(branch);
    borrower->append(kept);
    MakeContResult* own = borrower->addResult(cut);
    own->setDirectionForCircle(true);
    EXPECT_TRUE(own->directionForCircle());

    // kept sits in both lists, so the borrower has to go first: destroying the owner frees kept
    // and would leave the borrower with a dangling pointer.
    MakeContResultList::destroy(borrower);
    // The borrowed result lives on in its own list, without its branches.
    EXPECT_EQ(owner->d2con_list_count(), 1);
    EXPECT_EQ(kept->myList, owner);
    EXPECT_EQ(kept->aBranch, nullptr);
    EXPECT_EQ(kept->aCutPoint, cut);
    MakeContResultList::destroy(owner);
    MakeContCutPoint::destroy(cut);
}

TEST(D2conTraceRecords, RemovingTheLastBranchWarns)
{
    auto* list = new MakeContResultList;
    // A result can be made without a cut point; just the links between lists and results matter
    // here.
    MakeContResult* fork = list->addResult(nullptr);
    auto* left = new MakeContResultList;
    auto* right = new MakeContResultList;
    left->parent = right->parent = fork;
    fork->addBranch(left);
    fork->addBranch(right);
    EXPECT_EQ(obj_printed([&] { fork->aBranch->removeBranch(left); }), "");
    EXPECT_EQ(fork->aBranch->d2con_list_count(), 1);
    // Only the removal that empties the list prints. The emptied list stays attached to fork,
    // which is why it can still be read through aBranch below.
    EXPECT_EQ(obj_printed([&] { fork->aBranch->removeBranch(right); }),
              " WARNING, WARNING, WARNING ! Empty Branch found\n");
    EXPECT_TRUE(fork->aBranch->isEmpty());

    // removeResult frees the result and leaves the others.
    MakeContResult* second = list->addResult(nullptr);
    list->removeResult(fork);
    EXPECT_EQ(list->d2con_list_count(), 1);
    EXPECT_EQ(list->firstData(), second);
    MakeContResultList::destroy(list);
}
