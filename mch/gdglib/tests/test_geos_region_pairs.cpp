// Random pairs of polygons and stars (region_shapes.h) under the three
// region operations at the library's default precision and at 6, beside
// the exact operation on the two polygons and GEOS's overlay of them:
// seeds 21 and 22, 2,796 pairs each, drawn from one generator per seed and
// from one generator per pair (seeded with 100,000 times the seed plus the
// pair's number). Every result is the exact one but for pieces narrower
// than the tolerance (a corner within it of the other's side lies on that
// side, two sides within it of each other along a stretch are one), and
// its area is the exact area to 1e-9 of it and those pieces' area
// (geos_region_check.h); then the pairs these runs found wrong. Built only
// where GEOS's development files are found.

#include "geos_region_check.h"
#include "region_polygons.h"
#include "region_shapes.h"
#include "zor_test_size.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What a run saw: its cases, those whose area is more than 1e-9 of the
// exact one off, and the widest piece where such a result differs.
struct Tally {
    int cases = 0, off = 0;
    double widest = 0.0;
};

// Empty when op(A, B) is the exact operation but for pieces narrower than
// the tolerance, else what differs.
std::string disagreement(const GeosRegionCheck& geos, RegionOp op, const GDGCurve& a, const GDGCurve& b,
                         Tally& tally)
{
    ++tally.cases;
    bool failed = false;
    OwnedArray outer, holes;
    run_region_op(op, a, b, outer.a, holes.a, failed);
    const std::string what = std::string(region_op_name(op)) + ": ";
    if (failed)
        return what + "reported a failure";
    double area = 0.0;
    for (const GDGCurveArray* array : {&outer.a, &holes.a})
        for (int32_t i = 0; i < array->count; ++i) {
            if (!array->items[i].is_closed())
                return what + "a loop is not closed";
            area += gdg_curve_signed_area(array->items[i], GDGZAxis);
        }
    const DensePolygon pa(a), pb(b);
    const double exact = reference_area(op, pa, pb);
    // The areas are sums of products of the corners' coordinates, each
    // rounded to a unit in the last place of their size squared: a result
    // whose area is a small part of that size squared is only good to them.
    const double size = std::max({std::fabs(std::min(pa.xmin, pb.xmin)), std::fabs(std::max(pa.xmax, pb.xmax)),
                                  std::fabs(std::min(pa.ymin, pb.ymin)), std::fabs(std::max(pa.ymax, pb.ymax))});
    const double rounding = static_cast<double>(pa.p.size() + pb.p.size()) * DBL_EPSILON * size * size;
    const double within = 1e-9 * exact + rounding;
    const RegionMismatch m = geos.mismatch(op, a, b, outer.a, holes.a);
    const bool off = std::fabs(area - exact) > 1e-9 * exact;
    if (off) {
        ++tally.off;
        tally.widest = std::max(tally.widest, m.width);
    }
    char text[300];
    if (!m.noded)
        return what + "GEOS could not node the loops with the operands";
    if (m.width >= gdg_length_tolerance) {
        std::snprintf(text, sizeof text, "differs from the exact result by %.3g, in a piece %.3g tolerances wide at "
                      "(%.9g, %.9g)", m.area, m.width / gdg_length_tolerance, m.where.x, m.where.y);
        return what + text;
    }
    if (std::fabs(area - exact) > within + m.area) {
        std::snprintf(text, sizeof text, "area %.12g, exact %.12g, slivers %.3g", area, exact, m.area);
        return what + text;
    }
    // The exact area is GEOS's too.
    const double overlay = geos.overlay_area(op, a, b);
    if (overlay >= 0.0 && std::fabs(overlay - exact) > within) {
        std::snprintf(text, sizeof text, "the exact area %.12g is not GEOS's %.12g", exact, overlay);
        return what + text;
    }
    return {};
}

class GeosRegionPairs : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { gdg_set_precision(6); }
};

struct SeededRun {
    uint32_t seed;
    bool per_pair;
    uint16_t precision;
};
constexpr SeededRun runs[] = {{21, false, 5}, {22, false, 5}, {21, true, 5}, {22, true, 5},
                              {21, false, 6}, {22, false, 6}, {21, true, 6}, {22, true, 6}};

} // namespace

// A part a run; the sanitizer build checks the first quarter of each run's
// pairs (zor_test_size.h).
TEST_P(GeosRegionPairs, RandomPolygonPairsAreExactButForSliversNarrowerThanTheTolerance)
{
    const SeededRun run = runs[GetParam()];
    gdg_set_precision(run.precision);
    GeosRegionCheck geos;
    Shapes stream(run.seed);
    Tally tally;
    int failures = 0;
    for (uint32_t t = 0; t < uint32_t(zor_test_cases(2796)); ++t) {
        Shapes own(100000u * run.seed + t);
        const PolygonPair pair = draw_polygon_pair(run.per_pair ? own : stream);
        Owned A(pair.a), B(pair.b);
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
            const std::string why = disagreement(geos, op, A.c, B.c, tally);
            if (!why.empty() && ++failures <= 8)
                ADD_FAILURE() << "seed " << run.seed << (run.per_pair ? ", the generator of pair " : ", pair ") << t
                              << " at scale " << pair.scale << ", " << why;
        }
    }
    EXPECT_EQ(failures, 0);
    std::printf("seed %u, %s, precision %d: %d cases, %d more than 1e-9 of the exact area off, by pieces up to %.3g "
                "tolerances wide\n",
                run.seed, run.per_pair ? "a generator per pair" : "one generator", run.precision, tally.cases,
                tally.off, tally.widest / gdg_length_tolerance);
}

INSTANTIATE_TEST_SUITE_P(Parts, GeosRegionPairs, ::testing::Range(0, static_cast<int>(std::size(runs))));

// Pairs those runs found wrong, each where a corner of one polygon lies a
// few tolerances or less from the other's side: the points where the two
// meet there were read otherwise than the walk can close, or the walk cut
// off more than a sliver. Of seed 22's generators of pairs 1,654 and
// 2,180, seed 21's pair 2,776 and seed 22's pair 491 (one generator), seed
// 21's generator of pair 2,110, seed 22's pair 1,382, and seed 21's
// generator of pair 44 at precision 6.
TEST(GeosRegionPairsFound, CornersAFewTolerancesFromTheOtherSideKeepTheExactResultButForSlivers)
{
    const struct {
        const char* name;
        uint16_t precision;
        std::vector<PolygonCorner> a, b;
    } cases[] = {
        // The intersection was reported as a failure.
        {"A's first corner a hair beyond B's side, the crossing before it across A's start", 5,
         {{-0.0075288173941757131, 0.006530901931248884}, {-0.0029052328735674538, 0.0008015979560008369},
          {-0.0091952252894646064, -0.00041072706447357454}, {-0.0053894933813705666, -0.0020502207545027252},
          {-0.007442606575537046, -0.006017357978641732}, {-0.0012933818343546801, -0.0027598928960519899},
          {-0.0002171363947750804, -0.0091737969741126097}, {0.00068295970514280864, -0.0052002969971992044},
          {0.0043204702625392003, -0.0071398399254517051}, {0.0031405495116328319, -0.0023603307295792511},
          {0.0081992890476609813, -0.0019115323604282511}, {0.0042684184810222866, -5.2684348914628851e-05},
          {0.0086293401509271207, 0.0043077601107205923}, {0.0031648815100730979, 0.0026574669165892462},
          {0.0039417533512052707, 0.0081286777001179488}, {8.7872150962048107e-05, 0.0058079902046981723},
          {-0.002495872223168182, 0.0080655191458776435}, {-0.0027362281008108283, 0.0033922785178423748}},
         {{-0.010262471062702333, 0.0076601222675712344}, {-0.0047958142457350146, 0.0053974468921311261},
          {-0.0079017912102064009, -0.0022459694817089856}, {-0.00080676387225643077, 0.0013321933379664141},
          {5.6219093721436575e-05, -0.0047739088780107772}, {0.0042007834081313842, 0.0006767992365676297},
          {0.010038454029763033, -0.00013624096121786023}, {0.0061167307585642669, 0.0061909873337897591},
          {0.012602640647234349, 0.0084282022292462705}, {0.0062442187684606711, 0.010571067189226711},
          {0.0063102033100090335, 0.016101816151511662}, {0.00098536842114610337, 0.010881292721847067},
          {-0.0045913027790659665, 0.018103131314284163}, {-0.0024688036935769844, 0.0089099428938636815}}},
        // The difference lost B's area twice.
        {"B inside A, a corner of B within the tolerance of A's side", 5,
         {{0.0093678210276804171, -0.00023448548197592227}, {0.0035715279674101009, 0.0013372229927620127},
          {0.0030838404998982873, 0.0089974542596843732}, {-0.0019943250264820907, 0.0054872246757530106},
          {-0.0060022319691897435, 0.0058478312436831756}, {-0.0058831396211348232, -0.00024916748820551487},
          {-0.0087540252873892083, -0.0030893581194122452}, {-0.0032691371349634867, -0.004942625767939135},
          {0.0031854769798883883, -0.008718964623092091}, {0.0040834942709274706, -0.0037118652512144901}},
         {{-0.0027878930471539002, -0.00086223683244161711}, {-0.0016443851584847461, 0.0007800158990343821},
          {0.00058950158319546466, -0.00083316027040332939}, {-0.00065668610869274433, 0.0019365458023537791},
          {0.0014542346342804027, 0.0031994696453978089}, {-0.00048522031996913481, 0.0039715554724537401},
          {-0.00056657063019913915, 0.0055202283510659075}, {-0.0026908742322020195, 0.0045934328250357911},
          {-0.0043198089767512108, 0.0048987546084699098}, {-0.0031556065229688597, 0.0029054220123068508},
          {-0.0059253888853058063, 0.0015494103644658592}, {-0.0028510107757482505, 0.0015526578952680271}}},
        // The difference and the intersection took each other's part of A.
        {"a corner of B within the tolerance beyond A's side", 5,
         {{-0.0047467028681702382, -0.0079275985426284293}, {-0.00040167464457139461, -0.0038024696178020601},
          {0.002503176266029541, -0.0079920405930644055}, {0.0025334577508348477, -0.0038323322368450244},
          {0.0082609534383796483, -0.0049701440531614476}, {0.0037814030226677462, -0.00076925239557696029},
          {0.0078984698772869878, 0.002784507218893876}, {0.0025923732442298736, 0.0021437174237133217},
          {0.0045964267876346882, 0.0079073256398038711}, {0.00013570866009493922, 0.0034653810494285663},
          {-0.0021748386212787343, 0.0081025911372984184}, {-0.0025597150242123671, 0.0031145725459146736},
          {-0.0073893021023868771, 0.0031816536446924244}, {-0.003799210504766479, 0.00012111366971558849},
          {-0.0088057486570206275, -0.0019610432284799541}, {-0.0034969256245305429, -0.002289642062699626}},
         {{0.013934843542759257, 0.0044362015939614563}, {0.0096724225998697528, 0.0055950691869893418},
          {0.0088080638634140188, 0.010636538577419677}, {0.0063465799404765974, 0.0064120762767809081},
          {0.0020523749405329367, 0.0094111328326670369}, {0.0036279603933134686, 0.0045625319431691607},
          {-0.00055402282023204932, 0.002651669964422715}, {0.0039623708701796408, 0.0013224394542809246},
          {0.0040821422503346432, -0.0041488219833901137}, {0.0072721276035890422, 0.00018390880983570586},
          {0.010537593480170712, -0.0023770924862752726}, {0.0097381464935569154, 0.0026996351125023695}}},
        // The intersection took most of the triangle.
        {"a corner of the star within the tolerance of the triangle's side", 5,
         {{-0.0030837219489160102, 0.0084294384687511863}, {-0.0032122098869940387, 0.0035212325582980263},
          {-0.008218441910476975, 0.0045578219691381457}, {-0.0057796872925306468, 0.00066934447957739222},
          {-0.0091908203312090538, -0.0031714867615228416}, {-0.0033219593940332819, -0.0027443749331017846},
          {-0.0050761858522061984, -0.0067779471562751147}, {-0.0021287405701302577, -0.0054358263033818409},
          {0.0010894615291654644, -0.0090824312560030263}, {0.0017583040509410316, -0.0041455637691387246},
          {0.0053536308035867283, -0.0066424046555409386}, {0.0047953608388711603, -0.0023115046475737128},
          {0.0084569666935725221, -0.0015295079167624427}, {0.0054742010310076371, 0.0012267572782137363},
          {0.0075805458954482322, 0.0062952882858460712}, {0.0033448311369117596, 0.0042639232589922332},
          {0.0032837321340141584, 0.0089241964179406948}, {-0.00073714508512778235, 0.0040901514772961507}},
         {{0.008240970714521921, 0.0022129934070091125}, {0.0070418900401620571, 0.0095704132259845833},
          {0.0033840068458555199, 0.0038908021070453063}}},
        // The union left it out.
        {"a corner of B 2.7 tolerances beyond A's side, between crossings 1.9 apart", 5,
         {{-0.0080011941955032174, -0.0022250742874127295}, {-0.0044275728525409357, -0.0029915064617379332},
          {-0.0049138575856582283, -0.0066500573704987515}, {-0.00038912654816014515, -0.0048972493218931634},
          {0.0009890274710887268, -0.0089979567295156142}, {0.0021144493011799621, -0.0034018401900366294},
          {0.0073230658227650194, -0.003646851951473888}, {0.0039561663236671847, -0.00095628387816773346},
          {0.0080552861258961373, 0.0016310178446164061}, {0.0041311948772913597, 0.0024091280183599754},
          {0.004109546977983939, 0.007005814763546515}, {0.00091562948345244935, 0.0058076031799063057},
          {-0.0017933801731950217, 0.0083764378052955842}, {-0.00235176524886407, 0.0028350103768124131},
          {-0.0083987296892913867, 0.0045791640580552101}, {-0.0059559747947831952, 0.00054227178669702066}},
         {{0.0056276815562160427, -0.0032792821116401139}, {0.0028624561797991168, 0.003603412645684566},
          {0.009713491410719359, 0.0036885767816746979}, {0.0046156711284672681, 0.0063071626951330829},
          {0.0083993757762589865, 0.010127840225705446}, {0.0039963973699828825, 0.0094343389228828105},
          {0.0018708140859327723, 0.014048704967952522}, {-0.00053977346787217276, 0.010143138202088651},
          {-0.0039249781677849083, 0.014920338906221707}, {-0.0036926220826295803, 0.0084364167615744914},
          {-0.0090694329935254361, 0.010850604875935602}, {-0.0038849093791324535, 0.0057493877877312222},
          {-0.0090494208917953449, 0.0034198468610600547}, {-0.0054700468447535788, 0.002157092742083895},
          {-0.0078759884336562155, -0.0018823270502835469}, {-0.0018730701797167444, 0.0020642572048905523},
          {-0.001121737594775323, -0.0052098627070941176}, {0.0011843621548327486, 0.00015374700350241968}}},
        // The difference left out the triangle of A in it.
        {"a notch of B whose corner lies 1.9 tolerances inside A's side, between crossings 2 apart", 5,
         {{-0.0073550185140831073, -0.0055803148997075856}, {-0.0045373237619026679, 0.0011299277887548394},
          {-0.0080458619623046193, 0.0058045489001671289}, {8.3025299078443027e-05, 0.0056925801933779612},
          {0.00463858134246861, 0.0066471335358695392}, {0.002944194462296025, 0.0011874013332612504},
          {0.0083667878387066845, -0.0020206790651298096}, {0.004208089178368497, -0.0038589121900835747},
          {0.00065574281246670151, -0.0095753561056609315}, {-0.0012036678136709122, -0.0028438396459449762}},
         {{-0.010311696006046013, -0.00045044856665826311}, {-0.0069765897478654198, -0.0016204367101724814},
          {-0.010264214170973486, -0.0054312512621445541}, {-0.0060828176619212382, -0.0034745446701239515},
          {-0.0068599500188221427, -0.008144877953659424}, {-0.0050555191986226926, -0.0056660269818074732},
          {-0.0026223258530584581, -0.0082094813228508479}, {-0.003091365672792216, -0.0036625746713297644},
          {0.00058695768048718693, -0.0057750947549350083}, {-0.0016424620548300517, -0.0025003587727091378},
          {0.0027873217484475836, -0.002562124640593676}, {-0.00015999700761400772, -0.00043236395247706321},
          {0.0019270517433801529, 0.0026042840580880605}, {-0.0013493062792860958, 0.0016744878932577686},
          {-0.00094667175770401764, 0.0049243853504511541}, {-0.0034982266981386139, 0.0023411484116334352},
          {-0.0056616025630588191, 0.0060172344504473077}, {-0.0058180887688102992, 0.0020496239640355476},
          {-0.0090835632604128677, 0.0030793096795018781}, {-0.0074816899247554334, 0.00023099735530962876}}},
        // The intersection was all of A.
        {"a corner of B a hair inside A's side, read as a crossing and a touch", 6,
         {{6.9255959433199012e-05, 0.0097265518697809469}, {-0.0083052043293626657, 0.0046366044084056477},
          {-0.0089925956698269829, -0.0025473951855592924}, {-0.00544459362260872, -0.0061392373178704839},
          {0.003012911904032192, -0.0082431302691440174}, {0.0075563426142673954, -0.0035939431433248568},
          {0.0098671568422410115, 0.00013759472593144099}, {0.0062232659433824299, 0.0073751096192414128}},
         {{0.0100387011831122, 0.0066149929164694117}, {0.0069026181116486921, 0.0085017935295931251},
          {0.0031833824879044107, 0.0085359630938680788}, {0.0031891963151576435, 0.011629306398505738},
          {0.0012269585145134694, 0.015586806454617418}, {0.0055210794172048253, 0.014157160608031233},
          {0.0069203008248033705, 0.018525147890871604}, {0.0089237705535954465, 0.015626124929804773},
          {0.013105051916589625, 0.013622143814318022}, {0.0089715223940268745, 0.011601092163722208}}},
    };
    GeosRegionCheck geos;
    Tally tally;
    for (const auto& c : cases) {
        gdg_set_precision(c.precision);
        Owned A(polygon_curve(c.a)), B(polygon_curve(c.b));
        for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_})
            EXPECT_EQ(disagreement(geos, op, A.c, B.c, tally), "") << c.name;
    }
    gdg_set_precision(6);
}
