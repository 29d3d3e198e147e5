#pragma once

namespace dashboard {

/// A small factory for its three dashboards, as of 2024-03-02.
inline constexpr char production_ledger[] = R"(
    insert into dashpanel (userid, makedate, defaultpage) values ('admin', '本月', 'sale');

    -- R1 is the number of two receipts today and of one on the leap day.
    insert into main (num, type, flag, mdate) values
        ('R1', 'kcin', '1', '2024-03-02'), ('R1', 'kcin', '1', '2024-03-02'), ('R1', 'kcin', '1', '2024-02-29'),
        ('R2', 'kcin', '1', '2024-02-25'), ('R3', 'kcin', '1', '2024-02-24'), ('R4', 'kcin', '0', '2024-03-02'),
        ('R5', 'kcin', '1', '2024-12-31'), ('K1', 'kcout', '1', '2024-03-02');
    insert into main_product (num, p_qty) values
        ('R1', 1000), ('R1', 234.567), ('R2', 7), ('R3', 100), ('R4', 9), ('R5', 40), ('K1', 9);

    insert into workjob (mdate, person, outqty, badqty) values
        ('2024-03-02', 'O''Neil', 12.25, 0.5), ('2024-03-01', 'O''Neil', 0.25, 3), ('2024-03-02', null, 5, null),
        ('2024-01-10', '张三', 100, 0), ('1999-12-31', '李四', 999, 0), ('2024-03-03', '李四', 999, 0);

    insert into product_plan (num, mdate, flag, finish, customer, pzh) values
        ('P1', '2024-03-01', '1', '0', '宏达', 'Z1'), ('P2', '2024-01-05', '1', '0', null, null),
        ('P3', '2024-03-02', '1', '1', null, null), ('P4', '2024-03-02', '0', '0', null, null);
    insert into product_plan_product
        (num, p_id, p_name, p_int, p_color, p_size, p_brand, p_orderid, p_qty, p_outed, p_endqty) values
        ('P1', 'A', '1/2"泵', '台', '蓝', 'DN15', '清源', 'O1', 200, 50, 100);
    insert into product_plan_product (num, p_qty, p_outed, p_endqty) values
        ('P1', 0.8, 0.1, 0.7), ('P1', 9.2, 0, null), ('P2', 10.5, -1, 0), ('P3', 190, 199.9, 0), ('P4', 9, 0, 0);

    insert into make_task (num, orderid, mdate, p_enddate, flag, finish, customer, pzh, p_id, p_name, p_size,
                           p_idprt, p_nameprt, p_sizeprt, p_qty, p_lossqty) values
        ('T1', 'O1', '2024-03-01', '2024-03-01', '1', '0', '宏达', 'Z1', 'B', '叶轮', 'D80', 'A', '泵', 'DN15', 2.5, 1);
    insert into make_task (num, numprt, mdate, p_enddate, flag, finish) values
        ('T2', null, '2024-01-05', '', '1', '0'), ('T3', null, '2024-03-01', '2024-03-02', '1', '0'),
        ('T4', 'T1', '2024-03-01', '2024-03-01', '1', '1'), ('T5', 'T1', '2024-03-01', '2024-03-01', '0', '0'),
        ('T6', null, '2023-06-01', null, '1', '1');
    insert into make_task_workstage (num, sort, workstage, p_qty, p_yjgqty, p_badqty, p_endqty) values
        ('T1', 2, '车削', 100, 20, 1, 9), ('T1', 1, '下料', 0.8, 0.1, 0.7, 0), ('T1', 3, null, 0, 5, null, null),
        ('T2', 1, '装配', 1000, 991, 0, 0), ('T4', 1, '铸造', 400, 378, 22, 0), ('T5', 1, '铸造', 9, 0, 0, 0),
        ('T6', 1, '铸造', 200, 200, 0, 0))";

} // namespace dashboard
