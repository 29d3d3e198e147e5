/*
 * Holds the fixed tables from which write_books() makes the books, with names that are views of
 * string literals. Position matters in them: Dice::rank_in() favours the front of a list, a
 * supplier's key comes from its index, and the order of the components sets how far their work
 * orders have got. Moving or inserting a row therefore changes the generated books.
 */
#pragma once

#include <array>
#include <string_view>

/// What the sample company makes and buys, and whom it deals with. Names are short enough to label a bar.
namespace dashboard::sample {

using Name = std::string_view;

struct Article {
    Name id, name, size, unit, colour, brand, category;
    int price; ///< In fen.
    int stock;
    // CP-202, CP-103, CP-303, WL-502 and WL-404 have less in stock than this. The slow movers have
    // 0, which no stock falls below.
    int warning_level;
};

// The first four take about half of the draws, so they lead the sales.
inline constexpr auto products = std::to_array<Article>({
    {"CP-101", "直流电机", "24V 60W", "台", "银灰", "恒驰", "电机", 6800, 1260, 300},
    {"CP-201", "循环水泵", "RS25-6", "台", "深蓝", "清源", "水泵", 12600, 540, 150},
    {"CP-301", "轴流风机", "φ200", "台", "黑色", "劲风", "风机", 5400, 980, 200},
    {"CP-102", "步进电机", "57HS76", "台", "黑色", "恒驰", "电机", 8250, 720, 200},
    {"CP-202", "增压水泵", "15WZ-10", "台", "墨绿", "清源", "水泵", 15800, 110, 120},
    {"CP-302", "离心风机", "130FLJ", "台", "银灰", "劲风", "风机", 9600, 430, 100},
    {"CP-103", "减速电机", "5IK90", "台", "米白", "恒驰", "电机", 13500, 85, 100},
    {"CP-203", "潜水泵", "QDX1.5", "台", "深蓝", "清源", "水泵", 17200, 260, 60},
    {"CP-303", "管道风机", "φ150", "台", "米白", "劲风", "风机", 7350, 60, 80},
    {"CP-104", "伺服电机", "60ST", "台", "黑色", "恒驰", "电机", 24800, 190, 50},
});

// Needs at least four rows: write_job() goes 1 to 3 on from the first material and wraps round, so
// with fewer a product could get the same one twice.
inline constexpr auto materials = std::to_array<Article>({
    {"WL-401", "铝机壳", "ADC12", "件", "本色", "标准", "五金件", 2350, 2600, 600},
    {"WL-501", "漆包线", "0.45mm", "卷", "紫铜", "QZ-2", "电子料", 3180, 1500, 400},
    {"WL-402", "硅钢片", "50W470", "组", "本色", "标准", "五金件", 2640, 2100, 500},
    {"WL-502", "控制板", "V3.2", "块", "绿色", "定制", "电子料", 3850, 320, 400},
    {"WL-403", "轴承", "6202-2Z", "套", "本色", "P5级", "五金件", 1260, 5200, 1000},
    {"WL-503", "启动电容", "12μF", "只", "白色", "CBB60", "电子料", 980, 3400, 800},
    {"WL-404", "叶轮", "φ120", "件", "黑色", "定制", "五金件", 1720, 450, 500},
    {"WL-504", "磁钢", "N38SH", "组", "镀镍", "标准", "电子料", 2900, 900, 300},
    {"WL-601", "彩盒", "五层", "只", "彩印", "定制", "包装材料", 420, 6000, 1500},
});

/// In stock, but neither sold nor issued any more.
inline constexpr auto slow_movers = std::to_array<Article>({
    {"CP-109", "罩极电机", "YJ61", "台", "银灰", "恒驰", "电机", 3200, 640, 0},
    {"WL-409", "铸铁底座", "HT200", "件", "灰色", "标准", "五金件", 1850, 720, 0},
});

/// Built from all of the components.
inline constexpr auto assemblies = std::to_array<Article>({
    {"ZC-701", "恒压供水机组", "HY-2200", "套", "深蓝", "清源", "水泵", 186000, 12, 5},
    {"ZC-702", "新风机组", "XF-1500", "套", "米白", "劲风", "风机", 142000, 9, 5},
});

// The first gets all ten work stages and a progress of 85 percent, the sixth five stages and 25
// percent.
inline constexpr auto components = std::to_array<Article>({
    {"BJ-801", "定子总成", "φ155", "件", "本色", "自制", "半成品", 9600, 140, 40},
    {"BJ-802", "转子总成", "φ98", "件", "本色", "自制", "半成品", 7200, 120, 40},
    {"BJ-803", "主轴", "φ25×320", "件", "本色", "自制", "半成品", 2800, 210, 60},
    {"BJ-804", "前端盖", "φ160", "件", "银灰", "自制", "半成品", 1900, 180, 60},
    {"BJ-805", "控制箱", "300×400", "件", "米白", "自制", "半成品", 21500, 35, 20},
    {"BJ-806", "机架", "800×600", "件", "深蓝", "自制", "半成品", 16400, 26, 20},
});

struct Category {
    Name name, parent;
};

// Each category that an article names has its row here.
inline constexpr auto categories = std::to_array<Category>({
    {"电机", "产成品"},
    {"水泵", "产成品"},
    {"风机", "产成品"},
    {"半成品", "在制品"},
    {"五金件", "原材料"},
    {"电子料", "原材料"},
    {"包装材料", "辅料"},
});

inline constexpr auto customers =
    std::to_array<Name>({"华东机电", "宏达电器", "金海暖通", "东方环保", "瑞丰农机", "新世纪设备", "远航船舶",
                         "天成自动化", "康泰医疗", "绿洲园林", "南方制冷", "北辰机械"});
// New ones belong at the end: the index makes the key, from GYS101 to GYS108.
inline constexpr auto suppliers = std::to_array<Name>(
    {"永盛五金", "江南铜业", "鑫源钢材", "联创电子", "精工轴承", "顺达塑胶", "明辉磁材", "佳美包装"});
inline constexpr auto salesmen = std::to_array<Name>({"王建国", "李晓梅", "张志强", "陈丽华", "刘海涛", "赵文静"});
// With two names, the first gets about 64 draws in 100.
inline constexpr auto buyers = std::to_array<Name>({"周立新", "吴春燕"});
// Companies take these in turn by their index, so a sixth name would change the contacts from the
// sixth company on.
inline constexpr auto contacts = std::to_array<Name>({"孙经理", "钱主管", "郑经理", "冯先生", "何女士"});
inline constexpr auto workers =
    std::to_array<Name>({"杨德明", "黄秀英", "徐国栋", "马小军", "朱红梅", "胡金龙", "林芳"});

/// The longest route through the shop. Shorter ones leave out the first stages.
inline constexpr auto work_stages =
    std::to_array<Name>({"下料", "冲压", "车削", "钻孔", "绕线", "浸漆", "喷涂", "装配", "测试", "包装"});

} // namespace dashboard::sample
