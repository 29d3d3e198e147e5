// The pieces that the pages are made of, and their exchange with the sheet.
//
// A page describes itself to `startPage` as rows of panels. Each panel has a `draw` function that fills its body from
// the sheet's document. Names and numbers come from the database, so they enter the page as text nodes only.
'use strict';

const COLORS = {
    blue: '#4f7cff', cyan: '#06b6d4', amber: '#f59e0b', green: '#22c55e', violet: '#8b5cf6', red: '#ef4444',
};

/** Outlines on a grid of 24 by 24. */
const ICONS = {
    alert: 'M12 4 2.5 20h19zM12 10v5m0 2.5v.1',
    box: 'm12 3 8 4.5v9L12 21l-8-4.5v-9zM4 7.5l8 4.5 8-4.5M12 12v9',
    cart: 'M3 4h3l2.5 11h10L21 8H7m3 11v1m7-1v1',
    clock: 'M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18zm0 4v5l3 3',
    empty: 'M3 13 6 5h12l3 8v6H3zm0 0h5l1 3h6l1-3h5',
    inbound: 'M12 3v11m-4-4 4 4 4-4M4 15v5h16v-5',
    layers: 'm12 3 9 5-9 5-9-5zM3 12l9 5 9-5M3 16l9 5 9-5',
    order: 'M6 3h9l4 4v14H6zm4 8h5m-5 4h5',
    outbound: 'M12 14V3M8 7l4-4 4 4M4 15v5h16v-5',
    refresh: 'M20 12a8 8 0 1 1-2.5-5.8L20 9m0-5v5h-5',
    settings: 'M4 7h9m4 0h3M4 17h3m4 0h9M13 4.5h4v5h-4zm-6 10h4v5H7z',
    tick: 'm5 12.5 5 5 9-10',
    trend: 'm3 17 6-6 4 4 8-8m-5 0h5v5',
    truck: 'M2 6h12v10H2zm12 3h4l4 4v3h-8M7 18v1m10-1v1',
    undo: 'M9 4 4 9l5 5M4 9h10a5.5 5.5 0 0 1 0 11h-3',
    wallet: 'M3 6h18v13H3zm18 4h-6v5h6',
    yuan: 'm6 4 6 8 6-8m-6 8v9m-5-9h10M7 16.5h10',
};

// Texts

const plainFormat = new Intl.NumberFormat('zh-CN', {maximumFractionDigits: 6});
const moneyFormat = new Intl.NumberFormat('zh-CN', {minimumFractionDigits: 2, maximumFractionDigits: 2});
const shortFormat = new Intl.NumberFormat('zh-CN', {notation: 'compact', maximumFractionDigits: 1});
const axisFormat = new Intl.NumberFormat('zh-CN', {notation: 'compact', maximumSignificantDigits: 4});

/** A document may lack a name where the ledger does. */
const nameOf = (name) => name || '(未命名)';

// Elements

/** `kind` is a tag with its classes, "div.card.wide". A child that is a string becomes a text node. */
function element(kind, ...children) {
    const [tag, ...classes] = kind.split('.');
    const node = document.createElement(tag);
    node.classList.add(...classes);
    node.append(...children);
    return node;
}

function shape(tag, attributes, ...children) {
    const node = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    node.append(...children);
    return node;
}

/** Hands values to the style sheet as its variables. */
function styled(node, variables) {
    for (const [name, value] of Object.entries(variables)) node.style.setProperty(`--${name}`, value);
    return node;
}

/** A text that is cut where room runs out, and whole under the pointer. */
function label(kind, text) {
    return Object.assign(element(`${kind}.label`, text), {title: text});
}

function icon(name) {
    return shape('svg', {class: 'icon', viewBox: '0 0 24 24', 'aria-hidden': true}, shape('path', {d: ICONS[name]}));
}

function bar(fraction) {
    return styled(element('div.bar'), {fraction});
}

function noData(text = '暂无数据', iconName = 'empty') {
    return element('div.no-data', icon(iconName), text);
}

// Figures

/** A change without a sign had nothing to compare with, so it claims no direction. */
function change({delta, deltaUp}) {
    if (delta === undefined) return '';
    if (!/^[+-]/.test(delta)) return element('small.change', delta);
    return element(`small.change.${deltaUp ? 'up' : 'down'}`, element('span', '较上期 '), delta);
}

/** `looks` holds the caption and the icon of each key. */
function drawCards(row, kpis, looks) {
    const card = (kpi) => {
        const [caption, iconName] = looks[kpi.key];
        const head = element('header', icon(iconName), element('h2', caption), change(kpi));
        return styled(element('section.card', head, element('strong', kpi.value)), {color: kpi.color});
    };
    styled(row, {count: kpis.length, digits: Math.max(1, ...kpis.map(({value}) => value.length))});
    row.replaceChildren(...kpis.map(card));
}

/** The cards' captions without their figures. */
function drawEmptyCards(row, looks) {
    drawCards(row, Object.keys(looks).map((key) => ({key, value: '', color: 'var(--faint)'})), looks);
}

const RING = 'M50 8a42 42 0 0 1 0 84 42 42 0 0 1 0-84';
const GAUGE = 'M17.8 77a42 42 0 1 1 64.4 0';

/** The arc stops at its ends; the text tells a rate beyond them. */
function dial(outline, {caption, percent, color, remark = ''}) {
    const text = `${plainFormat.format(percent)}%`;
    const picture = shape('svg', {viewBox: '0 0 100 100'}, shape('path', {class: 'track', d: outline}));
    if (percent > 0) {
        const dashes = `${Math.min(percent, 100)} 200`;
        picture.append(shape('path', {d: outline, stroke: color, pathLength: 100, 'stroke-dasharray': dashes}));
    }
    picture.append(
        shape('text', {class: percent < 0 ? 'rate negative' : 'rate', x: 50, y: 50,
                       'font-size': Math.min(18, 100 / text.length)}, text),
        shape('text', {class: 'remark', x: 50, y: 80}, remark));
    return element('figure.dial', picture, element('figcaption', caption));
}

function drawRings(body, rings) {
    body.replaceChildren(element('div.dials', ...rings.map((ring) => dial(RING, ring))));
}

function drawGoals(body, goals) {
    const gauge = ({label: caption, value, target, color}) => {
        const rounded = Number(value.toFixed(1)) || 0;
        // Rounding must not announce a goal that is still open.
        const percent = value < target ? Math.min(rounded, target - 0.1) : rounded;
        return dial(GAUGE, {caption, percent, color, remark: `目标 ${target}%`});
    };
    body.replaceChildren(element('div.dials', ...goals.map(gauge)));
}

/** Rankings are padded to five with nameless zeros. Their order is the sheet's, which ranks before returns. */
function drawRanking(body, {names, values}, color) {
    const places = names.map((name, i) => ({name, value: values[i]})).filter(({name, value}) => name || value);
    const longest = Math.max(1, ...values.map(Math.abs));
    const place = ({name, value}, i) => element(value < 0 ? 'li.negative' : 'li',
        element('span.place', i + 1), label('span', nameOf(name)), element('b', plainFormat.format(value)),
        bar(Math.abs(value) / longest));
    // Where an amount stands beside its bar, every bar of the ranking keeps the room of the longest amount.
    const amount = `${Math.max(...places.map(({value}) => plainFormat.format(value).length))}ch`;
    body.replaceChildren(places.length ? styled(element('ol.ranking', ...places.map(place)), {color, amount})
                                       : noData());
}

// Charts

function applyChartLook() {
    const page = getComputedStyle(document.body);
    Chart.defaults.set({
        animation: false,
        maintainAspectRatio: false,
        color: page.getPropertyValue('--muted'),
        borderColor: page.getPropertyValue('--line'),
        font: {family: page.fontFamily, size: Math.round(parseFloat(page.fontSize) * 0.86)},
    });
}

/** A chart takes its size from its box, so the box must already be in the page. */
function drawChart(box, configuration) {
    const canvas = element('canvas');
    box.append(canvas);
    new Chart(canvas, configuration);
}

/** Writes each bar's value at its end, provided that all of them fit side by side. */
const barValues = {
    id: 'barValues',
    afterDatasetsDraw(chart) {
        const {ctx, chartArea, data: {datasets: [{data: values}]}} = chart;
        const texts = values.map((value) => value ? shortFormat.format(value) : '');
        ctx.save();
        ctx.font = Chart.helpers.toFont(Chart.defaults.font).string;
        ctx.fillStyle = Chart.defaults.color;
        ctx.textAlign = 'center';
        ctx.textBaseline = 'bottom';
        if (texts.every((text) => ctx.measureText(text).width + 2 < chartArea.width / texts.length)) {
            chart.getDatasetMeta(0).data.forEach(({x, y, base}, i) => ctx.fillText(texts[i], x, Math.min(y, base) - 4));
        }
        ctx.restore();
    },
};

const SERIES_LOOKS = {
    bar: (color) => ({order: 1, backgroundColor: color, borderRadius: 3, maxBarThickness: 30}),
    line: (color) => ({backgroundColor: color, borderColor: color, borderWidth: 2, cubicInterpolationMode: 'monotone'}),
};

/** Each of `series` has a name, values, a colour and, unless it is drawn as bars, the type "line". */
function drawTrend(body, labels, series) {
    if (!series.some(({values}) => values.some(Boolean))) return body.replaceChildren(noData());

    const alone = series.length === 1;
    const datasets = series.map(({name, values, color, type = 'bar'}) =>
        ({type, label: name, data: values, ...SERIES_LOOKS[type](color)}));
    const inSeriesOrder = (a, b) => a.datasetIndex - b.datasetIndex;
    const box = element('div.chart');
    body.replaceChildren(box);
    drawChart(box, {
        type: 'bar',
        data: {labels, datasets},
        plugins: alone ? [barValues] : [],
        options: {
            interaction: {mode: 'index', intersect: false},
            layout: {padding: {top: alone ? 1.5 * Chart.defaults.font.size : 0}},
            scales: {
                x: {grid: {display: false}, ticks: {maxRotation: 0, autoSkipPadding: 2}},
                y: {
                    beginAtZero: true,
                    grid: {drawBorder: false, drawTicks: false},
                    ticks: {maxTicksLimit: 6, padding: 8, callback: (value) => axisFormat.format(value)},
                },
            },
            plugins: {
                legend: {display: !alone, align: 'end', labels: {boxWidth: 10, boxHeight: 10, sort: inSeriesOrder}},
                tooltip: {itemSort: inSeriesOrder, padding: 10, boxPadding: 4},
            },
        },
    });
}

// Lists

const ROWS_IN_SLICE = 60;

/** A column of one or two lines. A line is a heading followed by the members that it shows. */
function linesColumn(kind, lines) {
    const text = (row, [, ...members]) => members.map((member) => row[member]).filter(Boolean).join(' · ');
    return {
        kind,
        heading: lines.map(([heading]) => heading),
        cell: (row) => lines.map((line) => label('div', text(row, line))),
    };
}

/** Numbers of documents and dates, which are useless when cut. */
const codeColumn = (...lines) => linesColumn('code', lines);

/** Names, which give way when the list is narrow. */
const nameColumn = (...lines) => linesColumn('name', lines);

function numberColumn(heading, member) {
    const cell = (row) => [element(Number(row[member]) ? 'span' : 'span.zero', plainFormat.format(row[member]))];
    return {kind: 'number', heading: [heading], cell};
}

/** The colour changes where it does in the classic lists. A 0 may mean "not computed", so it is a dash. */
function progressColumn(heading, member) {
    const cell = (row) => {
        const percent = Number(row[member]);
        const color = percent <= 30 ? COLORS.red : percent <= 60 ? COLORS.blue : COLORS.green;
        const text = percent > 0 ? element('span', `${percent}%`) : element('span.zero', '–');
        return [styled(element('div', bar(percent / 100), text), {color})];
    };
    return {kind: 'progress', heading: [heading], cell};
}

const SERIAL_COLUMN = {kind: 'serial', heading: ['No.'], cell: (row, index) => [index + 1]};

/** Rows are made a slice at a time as the end comes near. A refresh keeps the reader's place. */
function drawList(body, rows, columns) {
    const {scrollLeft, scrollTop} = body;
    const drawnBefore = body.querySelector('tbody')?.rows.length ?? 0;
    const tbody = element('tbody');
    const drawRows = (count) => {
        const end = Math.min(rows.length, tbody.rows.length + count);
        for (let i = tbody.rows.length; i < end; ++i) {
            tbody.append(element('tr', ...columns.map(({kind, cell}) => element(`td.${kind}`, ...cell(rows[i], i)))));
        }
    };
    const headings = columns.map(({kind, heading}) =>
        element(`th.${kind}`, ...heading.map((line) => element('div', line))));

    drawRows(Math.max(ROWS_IN_SLICE, drawnBefore));
    const table = element('table', element('thead', element('tr', ...headings)), tbody);
    body.replaceChildren(rows.length ? table : noData());
    body.scrollTo(scrollLeft, scrollTop);
    body.onscroll = () => {
        if (body.scrollTop + 2 * body.clientHeight >= body.scrollHeight) drawRows(ROWS_IN_SLICE);
    };
}

// Panels that several pages have

function rankingPanel(title, note, color, rankingOf, span = 1) {
    return {title, note, span, kind: 'ranks', draw: (body, data) => drawRanking(body, rankingOf(data), color)};
}

function salesRatesPanel(span) {
    const ring = (caption, {value, color}) => ({caption, percent: value, color});
    const draw = (body, {rings}) => drawRings(body, [ring('毛利率', rings.margin), ring('回款率', rings.return)]);
    return {title: '毛利与回款', span, draw};
}

/** `limit` is the number of rows at which the sheet stops reading. */
function listPanel({title, rowsOf, columns, limit = Infinity}) {
    const draw = (body, data, note) => {
        const rows = rowsOf(data);
        note.textContent = `${rows.length < limit ? '共' : '前'} ${plainFormat.format(rows.length)} 条`;
        drawList(body, rows, [SERIAL_COLUMN, ...columns]);
    };
    return {title, draw};
}

// The page

function post(type) {
    window.host.postMessage(JSON.stringify({type}));
}

function button(iconName, caption, ...messages) {
    const onclick = () => messages.forEach(post);
    return Object.assign(element('button', icon(iconName), caption), {id: iconName, onclick});
}

/**
 * Lays the page out, defines `renderAll` and tells the sheet that it may send a document.
 * `cards` holds the caption and icon of each figure. Each of `rows` has a kind, "charts" or "lists", and its panels;
 * a panel has a title, `draw(body, data, note)`, and may have a note, a span, its share of the row, and a kind, which
 * the style sheet knows its body by.
 */
function startPage({cards, rows}) {
    const updated = element('span.updated');
    const cardRow = element('div.row.cards');
    const panels = [];
    const panel = ({title, note = '', span = 1, kind, draw}) => {
        const noteNode = element('small', note);
        const body = element(kind ? `div.body.${kind}` : 'div.body');
        panels.push({
            draw: (data) => draw(body, data, noteNode),
            fail: () => {
                body.replaceChildren(noData('数据加载失败', 'alert'));
                noteNode.textContent = note;
            },
        });
        return styled(element('section.panel', element('header', element('h2', title), noteNode), body), {span});
    };

    // The sheet reads the refresh behind "settings" once its dialog has closed, so a changed setting shows at once.
    document.body.append(
        element('header', element('h1', document.title), updated,
            button('refresh', '刷新数据', 'refresh'), button('settings', '参数设置', 'settings', 'refresh')),
        cardRow,
        ...rows.map(({kind, panels: row}) => element(`div.row.${kind}`, ...row.map(panel))));

    window.renderAll = (data) => {
        Object.values(Chart.instances).forEach((chart) => chart.destroy());
        applyChartLook();
        updated.classList.remove('failed');
        updated.textContent = `更新时间 ${data.updated}`;
        drawCards(cardRow, data.kpis, cards);
        panels.forEach(({draw}) => draw(data));
    };
    // The sheet could not build a document, so nothing that was shown before may pass for current.
    window.renderFailure = () => {
        Object.values(Chart.instances).forEach((chart) => chart.destroy());
        updated.classList.add('failed');
        updated.textContent = '数据加载失败';
        drawEmptyCards(cardRow, cards);
        panels.forEach(({fail}) => fail());
    };
    window.addEventListener('load', () => post('ready'));
}
