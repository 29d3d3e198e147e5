#pragma once

namespace dashboard {

/// A little trade up to 2024-03-15. In March, sales of 1,241,000.60 less returns of 1,239,200.30 leave 1,800.30.
constexpr auto trade_ledger = R"(
    insert into dashpanel (userid, bossdate, saletarget, profittarget, buytarget, saledate, buypercent)
        values ('admin', '按月', 200, null, 1, '最近7天', 'Y');
    insert into main (num, type, flag, mdate, customer, handing, total, profit, get, afterpay, qkall) values
        ('S1', 'sale',     '1', '2024-03-08', '甲', '王', 1240000, 400,  600000, 20500.3, 7),
        ('S2', 'sale',     '1', '2024-03-15', '乙', '',   1000.6,  null, null,   null,    null),
        ('S3', 'sale',     '1', '2024-02-29', '甲', '王', 500,     100,  0,      0,       0),
        ('S4', 'sale',     '1', '2024-02-15', '甲', '王', 2000000, 0,    0,      0,       0),
        ('S5', 'sale',     '0', '2024-03-10', '丙', '李', 999,     9,    9,      9,       9),
        ('R1', 'saleback', '1', '2024-03-09', '甲', '王', 1239000, 175,  null,   null,    null),
        ('R2', 'saleback', '1', '2024-03-09', '乙', null, 200.3,   null, null,   null,    null),
        ('B1', 'buyin',    '1', '2024-03-02', '钢厂', null, 30000, null, null,   null,    null),
        ('B2', 'buyback',  '1', '2024-04-02', '钢厂', null, 50,    null, null,   null,    null);
    insert into main (num, type, flag, finish, mdate, customer, total) values
        ('O1', 'order', '1', '0', '2024-03-08', '甲', 150.5), ('O2', 'order', '1', '1', '2024-03-07', '甲', 100);
    insert into main_product (num, p_id, p_qty, p_outed, p_endqty) values
        ('S1', 'A', 10.5, 0, 0), ('S2', 'gone', 3, 0, 0), ('R1', 'A', 9, 0, 0), ('S5', 'B', 1, 0, 0),
        ('O1', 'A', 10.5, 2, 0);
    insert into material_plan_product (p_orderid, p_idprt, p_qty, p_outed) values ('O1', 'A', 100, 7);
    insert into product (p_id, p_name, p_stop) values ('A', '电机', '否'), ('B', '', '否'), ('C', '', '否'), ('D', '', '是');
    insert into product_store (p_id, p_qty, p_price, p_lowqty) values
        ('A', 100, 1000, 100), ('B', 1, 0.1, 0), ('C', 3, 0.7, null), ('D', 9, 9, 0);
    insert into customer_come values ('2020-01-01', 1234.565), (null, 9);
    insert into supplier_come values ('2020-01-01', -5);
    insert into castinout values ('castout', '2024-01-31', 123.45), ('castin', '2024-01-31', 9))";

} // namespace dashboard
