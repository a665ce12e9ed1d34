// The start-up check of the interface registry: the declared interfaces a
// program with a display must install, and which of them nothing installed.

#include <gtest/gtest.h>

#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <string>
#include <vector>

namespace {

struct Needed_a {
    static constexpr const char* interface_name = "test needed a";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Needed_a() = default;
};
struct Needed_b {
    static constexpr const char* interface_name = "test needed b";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Needed_b() = default;
};
struct Optional_c {
    static constexpr const char* interface_name = "test optional c";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Optional_c() = default;
};

constexpr Zor_interface_declaration first_library[] = {
    zor_declaration<Needed_b>(),
    zor_declaration<Optional_c>(),
};
// A second library that declares one of the first one's interfaces again.
constexpr Zor_interface_declaration second_library[] = {
    zor_declaration<Needed_a>(),
    zor_declaration<Needed_b>(),
};

using Names = std::vector<std::string>;

TEST(InterfaceCheck, ListsEveryRequiredInterfaceThatNothingInstalledAndReportsIt)
{
    EXPECT_EQ(zor_missing_interfaces(), Names{});
    zor_declare_interfaces(first_library);
    zor_declare_interfaces(second_library);
    // Each name once, in the order of declaration; the optional one is no
    // finding.
    ASSERT_EQ(zor_declared_interfaces().size(), 3u);
    EXPECT_EQ(zor_missing_interfaces(), (Names{"test needed b", "test needed a"}));

    Needed_b b;
    zor_interface_slot<Needed_b>().install(&b, "test");
    EXPECT_EQ(zor_missing_interfaces(), Names{"test needed a"});
    {
        Mes_print_capture capture;
        EXPECT_EQ(zor_report_missing_interfaces(), 1);
        EXPECT_EQ(capture.text(), "WARNING: the interface  test needed a  is not installed\n");
    }

    Needed_a a;
    zor_interface_slot<Needed_a>().install(&a, "test");
    {
        Mes_print_capture capture;
        EXPECT_EQ(zor_report_missing_interfaces(), 0);
        EXPECT_EQ(capture.text(), "");
    }

    // Taking an installation back makes it missing again.
    zor_interface_slot<Needed_b>().install(nullptr, nullptr);
    EXPECT_EQ(zor_missing_interfaces(), Names{"test needed b"});
    zor_interface_slot<Needed_a>().install(nullptr, nullptr);
}

} // namespace

// The registry lists each installed name once, in the order of its first
// install: installing again changes the owner only, a removal takes the
// name out and a later install puts it at the end.
TEST(InterfaceRegistry, KeepsTheInstallOrderAndOneEntryAName)
{
    auto listed = [] {
        std::vector<std::string> lines;
        for (const Zor_installed_interface& i : zor_installed_interfaces())
            if (i.name.rfind("registry test ", 0) == 0)
                lines.push_back(i.name + " by " + i.owner);
        return lines;
    };
    for (const char* name : {"registry test a", "registry test b", "registry test c", "registry test d"})
        zor_register_interface(name, "first");
    zor_register_interface("registry test b", "second");
    zor_register_interface("registry test a", nullptr);
    zor_register_interface("registry test never installed", nullptr);
    EXPECT_EQ(listed(), (Names{"registry test b by second", "registry test c by first", "registry test d by first"}));
    zor_register_interface("registry test a", "third");
    zor_register_interface("registry test c", nullptr);
    zor_register_interface("registry test d", "fourth");
    EXPECT_EQ(listed(), (Names{"registry test b by second", "registry test d by fourth", "registry test a by third"}));
    for (const char* name : {"registry test a", "registry test b", "registry test d"})
        zor_register_interface(name, nullptr);
    EXPECT_EQ(listed(), Names{});
}
