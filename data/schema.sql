-- Tables of the shipped database. Column order is significant: several
-- readers address columns by position.
-- Declared types: TEXT, MEMO TEXT, INTEGER, REAL, BOOLEAN (0/1),
-- DATE TEXT ('yyyy-mm-dd'), DATETIME TEXT ('yyyy-mm-dd hh:nn:ss').

-- Lookup tables: hidden numeric key first, then the value.
CREATE TABLE [房屋来源] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [房源状态] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [物业用途] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [物业类别] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [装修程度] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [所处区域] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [房屋类型] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [配套设施] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [客户状态] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [跟进方式] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [付款方式] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);
CREATE TABLE [分成说明] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);

-- Agency details: exactly one row.
CREATE TABLE [用户信息] (
  [公司名称] TEXT,
  [公司电话] TEXT,
  [电子邮箱] TEXT,
  [公司网址] TEXT,
  [公司地址] TEXT
);

CREATE TABLE [合同样本] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [合同名称] TEXT,
  [存放路径] TEXT
);

CREATE TABLE [员工信息] (
  [员工编号] TEXT PRIMARY KEY,
  [员工姓名] TEXT,
  [性别] TEXT,
  [联系电话] TEXT,
  [所属部门] TEXT,
  [就职日期] DATE TEXT,
  [籍贯] TEXT,
  [学历] TEXT,
  [婚姻状况] TEXT,
  [出生日期] DATE TEXT,
  [身份证号] TEXT,
  [住址] TEXT,
  [备注] TEXT
);
CREATE INDEX [ix_员工信息_员工姓名] ON [员工信息] ([员工姓名]);

CREATE TABLE [部门信息] (
  [部门编号] TEXT PRIMARY KEY,
  [部门名称] TEXT
);

-- Check list of the facilities picker (no key, rows in insert order).
CREATE TABLE [临时配套设施] (
  [选中] BOOLEAN NOT NULL DEFAULT 0,
  [设施名称] TEXT
);

-- Operators and their rights.
CREATE TABLE [操作人员] (
  [操作人员] TEXT NOT NULL,
  [操作密码] TEXT
);
-- No index on [操作人员]: it would cover "select [操作人员] from [操作人员]" and
-- return the operator lists in name order instead of stored order. The
-- operator window keeps names unique.

CREATE TABLE [工作人员操作权限] (
  [操作人员] TEXT,
  [系统功能类别] TEXT,
  [系统功能名称] TEXT,
  [操作权限] BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX [ix_工作人员操作权限_人员功能] ON [工作人员操作权限] ([操作人员], [系统功能名称]);

CREATE TABLE [操作权限集合表] (
  [系统功能类别] TEXT,
  [系统功能名称] TEXT
);

-- Listings.
CREATE TABLE [房源信息] (
  [房源编号] TEXT PRIMARY KEY,
  [登记日期] DATE TEXT,
  [房产来源] TEXT,
  [当前状态] TEXT,
  [置业顾问] TEXT,
  [物业名称] TEXT,
  [物业用途] TEXT,
  [物业类别] TEXT,
  [装修程度] TEXT,
  [具体地址] TEXT,
  [所处区域] TEXT,
  [建成年份] INTEGER,
  [户型结构] TEXT,
  [房型] TEXT,
  [建筑面积] REAL,
  [楼层/层高] TEXT,
  [基础设施] TEXT,
  [配套设施] TEXT,
  [出租] BOOLEAN,
  [出租价格] REAL,
  [出租说明] TEXT,
  [出售] BOOLEAN,
  [出售价格(万元)] REAL,
  [出售说明] TEXT,
  [房源信息] MEMO TEXT,
  [业主姓名] TEXT,
  [联系电话] TEXT,
  [联系手机] TEXT,
  [具体位置] TEXT,
  [备注说明] MEMO TEXT,
  [照片1] TEXT,
  [照片2] TEXT,
  [照片3] TEXT,
  [照片4] TEXT,
  [照片5] TEXT,
  [层高] INTEGER,
  [楼层] INTEGER,
  [房间数量] INTEGER,
  [登记月份] TEXT,
  [租售状态] TEXT
);
CREATE INDEX [ix_房源信息_登记日期] ON [房源信息] ([登记日期]);
CREATE INDEX [ix_房源信息_当前状态] ON [房源信息] ([当前状态], [登记日期]);

-- Customers matched to the listing in view (written by position).
CREATE TABLE [临时房源匹配] (
  [客户编号] TEXT,
  [客户姓名] TEXT,
  [登记日期] DATE TEXT,
  [当前状态] TEXT,
  [置业顾问] TEXT,
  [物业名称] TEXT,
  [需求面积] TEXT,
  [所处区域] TEXT,
  [物业用途] TEXT,
  [物业类别] TEXT,
  [房间数量] TEXT,
  [装修程度] TEXT,
  [建成年份] TEXT,
  [具体地址] TEXT
);

-- Customers.
CREATE TABLE [客户信息] (
  [客户编号] TEXT PRIMARY KEY,
  [登记日期] DATE TEXT,
  [客户来源] TEXT,
  [当前状态] TEXT,
  [置业顾问] TEXT,
  [物业名称] TEXT,
  [物业用途] TEXT,
  [物业类别] TEXT,
  [装修程度] TEXT,
  [具体地址] TEXT,
  [所处区域] TEXT,
  [房屋类型] TEXT,
  [房间数量] TEXT,
  [需求面积] TEXT,
  [建成年份] TEXT,
  [基础设施] TEXT,
  [配套设施] TEXT,
  [求租] BOOLEAN,
  [求租价格] TEXT,
  [求租说明] TEXT,
  [求购] BOOLEAN,
  [求购价格(万元)] TEXT,
  [求购说明] TEXT,
  [客户信息] MEMO TEXT,
  [客户姓名] TEXT,
  [联系电话] TEXT,
  [联系手机] TEXT,
  [联系地址] TEXT,
  [备注说明] MEMO TEXT,
  [求租价格1] REAL,
  [求租价格2] REAL,
  [求购价格1] REAL,
  [求购价格2] REAL,
  [建成年份1] INTEGER,
  [建成年份2] INTEGER,
  [房间数量1] INTEGER,
  [房间数量2] INTEGER,
  [建筑面积1] REAL,
  [建筑面积2] REAL,
  [登记月份] TEXT,
  [租购状态] TEXT
);
CREATE INDEX [ix_客户信息_登记日期] ON [客户信息] ([登记日期]);
CREATE INDEX [ix_客户信息_当前状态] ON [客户信息] ([当前状态], [客户编号]);

-- Incoming calls.
CREATE TABLE [来电信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [客户类型] TEXT,
  [客户姓名] TEXT,
  [来电号码] TEXT,
  [来电内容] MEMO TEXT,
  [来电时间] DATETIME TEXT,
  [操作员] TEXT
);
CREATE INDEX [ix_来电信息_来电时间] ON [来电信息] ([来电时间]);

-- Follow-ups of listings and customers, and stand-alone reminders.
CREATE TABLE [房源跟进] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [房源编号] TEXT,
  [客户编号] TEXT,
  [跟进时间] DATETIME TEXT,
  [跟进人] TEXT,
  [跟进方式] TEXT,
  [跟进内容] MEMO TEXT,
  [联系方式] TEXT,
  [提醒类型] TEXT,
  [提醒日期] TEXT,
  [提醒时间] TEXT,
  [需要提醒] BOOLEAN NOT NULL DEFAULT 0,
  [出租] BOOLEAN,
  [出售] BOOLEAN
);
CREATE INDEX [ix_房源跟进_房源编号] ON [房源跟进] ([房源编号], [跟进时间]);
CREATE INDEX [ix_房源跟进_客户编号] ON [房源跟进] ([客户编号], [跟进时间]);
CREATE INDEX [ix_房源跟进_跟进时间] ON [房源跟进] ([跟进时间]);
CREATE INDEX [ix_房源跟进_提醒日期] ON [房源跟进] ([提醒日期]);

-- Signed deals.
CREATE TABLE [签约信息] (
  [租售] TEXT,
  [房源编号] TEXT,
  [物业名称] TEXT,
  [业主姓名] TEXT,
  [客户类型] TEXT,
  [客户编号] TEXT,
  [客户姓名] TEXT,
  [联系手机] TEXT,
  [联系电话] TEXT,
  [身份证号] TEXT,
  [联系地址] TEXT,
  [合同编号] TEXT PRIMARY KEY,
  [交易金额] REAL,
  [付款方式] TEXT,
  [客户佣金] REAL,
  [业主佣金] REAL,
  [佣金总额] REAL,
  [提成比例] REAL,
  [提成总额] REAL,
  [备注] TEXT,
  [置业顾问] TEXT,
  [物业用途] TEXT,
  [面积] REAL,
  [签约日期] DATE TEXT,
  [合同到期日] DATE TEXT,
  [签约月份] TEXT
);
CREATE INDEX [ix_签约信息_房源编号] ON [签约信息] ([房源编号]);
CREATE INDEX [ix_签约信息_签约日期] ON [签约信息] ([签约日期]);

-- Commission shares of signed deals.
CREATE TABLE [签约提成] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [房源编号] TEXT,
  [员工编号] TEXT,
  [合同编号] TEXT,
  [交易类型] TEXT,
  [此单佣金] REAL,
  [此单总提成] REAL,
  [分成比例] REAL,
  [分成金额] REAL,
  [分成说明] TEXT,
  [提成时间] DATETIME TEXT,
  [操作员] TEXT
);
CREATE INDEX [ix_签约提成_房源编号] ON [签约提成] ([房源编号]);
CREATE INDEX [ix_签约提成_合同编号] ON [签约提成] ([合同编号]);
CREATE INDEX [ix_签约提成_提成时间] ON [签约提成] ([提成时间]);

-- Commission split being edited in the signing dialog; [行号] tells rows
-- apart that hold the same values.
CREATE TABLE [临时签约提成] (
  [序号] INTEGER,
  [员工编号] TEXT,
  [分成比例(%)] REAL,
  [分成金额] REAL,
  [说明] TEXT,
  [行号] INTEGER PRIMARY KEY
);

-- Commission totals per employee name for a period.
CREATE TABLE [提成汇总] (
  [员工编号] TEXT,
  [出售数量] INTEGER,
  [出售佣金] REAL,
  [出售提成] REAL,
  [出租数量] INTEGER,
  [出租佣金] REAL,
  [出租提成] REAL,
  [总交易数量] INTEGER,
  [总佣金] REAL,
  [总提成] REAL
);
