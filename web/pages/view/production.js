// What the production page and the work-order page have in common: everything above their lists.
'use strict';

function startProductionPage(lists) {
    const outputPanel = (title, note, span, member, color) => ({
        title, note, span,
        draw: (body, {charts: {[member]: {categories, values}}}) =>
            drawTrend(body, categories, [{name: '产量', values, color}]),
    });
    const drawRates = (body, {charts}) => drawRings(body, [
        {caption: '计划完工率', percent: Number(charts.planFinishRate.value), color: COLORS.blue},
        {caption: '工序良品率', percent: Number(charts.yieldRate.value), color: COLORS.green},
    ]);

    startPage({
        cards: {
            todayOutput: ['今日产量', 'box'],
            todayReport: ['今日报工', 'order'],
            todayScrap: ['今日报废', 'alert'],
            wipProduct: ['在制产品', 'layers'],
            wipProcess: ['在制工序', 'settings'],
            overdueProduct: ['逾期产品', 'clock'],
        },
        rows: [
            {kind: 'charts', panels: [
                {title: '完工与良品', note: '累计', span: 3, draw: drawRates},
                outputPanel('产量分析', '最近7天', 3, 'annualOutput', COLORS.cyan),
                outputPanel('月度产量', '今年', 4, 'monthlyOutput', COLORS.blue),
                rankingPanel('报工排行', '累计数量', COLORS.violet, ({charts}) => charts.reportRank, 2),
            ]},
            {kind: 'lists', panels: lists},
        ],
    });
}
