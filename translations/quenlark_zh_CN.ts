<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>バージョン情報</source>
        <translation>关于 Quenlark</translation>
    </message>
    <message>
        <source>クエンラーク Version %1</source>
        <translation>Quenlark 版本 %1</translation>
    </message>
    <message>
        <source>拡張子別ファイル集計ツール</source>
        <translation>按扩展名汇总文件的工具</translation>
    </message>
</context>
<context>
    <name>CExtMaiDlg</name>
    <message>
        <source>詳細 - %1</source>
        <translation>详细信息 - %1</translation>
    </message>
    <message>
        <source>ファイルとフォルダ</source>
        <translation>文件和文件夹</translation>
    </message>
    <message>
        <source>CSVで保存...</source>
        <translation>保存为 CSV...</translation>
    </message>
    <message>
        <source>パスをコピー</source>
        <translation>复制路径</translation>
    </message>
    <message>
        <source>ファイルの場所を開く</source>
        <translation>打开所在文件夹</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>フォルダ選択(&amp;I)...</source>
        <translation>选择文件夹(&amp;I)...</translation>
    </message>
    <message>
        <source>フォルダ選択
フォルダ選択</source>
        <translation>选择要汇总的文件夹
选择文件夹</translation>
    </message>
    <message>
        <source>集計結果を保存(&amp;A)...</source>
        <translation>保存汇总结果(&amp;A)...</translation>
    </message>
    <message>
        <source>集計結果を保存
集計結果を保存</source>
        <translation>将汇总结果保存到文件
保存汇总结果</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>打印(&amp;P)...</translation>
    </message>
    <message>
        <source>表示中の集計結果を印刷
印刷</source>
        <translation>打印显示的汇总结果
打印</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V)</source>
        <translation>打印预览(&amp;V)</translation>
    </message>
    <message>
        <source>プリンタの設定(&amp;R)...</source>
        <translation>打印机设置(&amp;R)...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>ツールバー(&amp;T)</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>ステータスバー(&amp;S)</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>集計結果をクリア(&amp;N)</source>
        <translation>清除汇总结果(&amp;N)</translation>
    </message>
    <message>
        <source>集計結果をクリアする
クリア</source>
        <translation>清除汇总结果
清除</translation>
    </message>
    <message>
        <source>最新の情報に更新(&amp;R)</source>
        <translation>刷新(&amp;R)</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>選択の切り替え(&amp;I)</source>
        <translation>反向选择(&amp;I)</translation>
    </message>
    <message>
        <source>設定(&amp;O)...</source>
        <translation>设置(&amp;O)...</translation>
    </message>
    <message>
        <source>詳細(&amp;D)...</source>
        <translation>详细信息(&amp;D)...</translation>
    </message>
    <message>
        <source>統計(&amp;G)...</source>
        <translation>统计(&amp;G)...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>关于 Quenlark(&amp;A)...</translation>
    </message>
    <message>
        <source>バージョン情報
バージョン情報</source>
        <translation>显示版本信息
关于 Quenlark</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message numerus="yes">
        <source>集計中… %1 件</source>
        <translation>
            <numerusform>正在汇总… %1 项</numerusform>
        </translation>
    </message>
    <message>
        <source>種類の数</source>
        <translation>类型数</translation>
    </message>
    <message>
        <source>ファイルの数</source>
        <translation>文件数</translation>
    </message>
    <message>
        <source>合計サイズ</source>
        <translation>总大小</translation>
    </message>
    <message>
        <source>二度目以降の集計</source>
        <translation>再次汇总时</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>最近選択したフォルダ</source>
        <translation>最近选择的文件夹(&amp;T)</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>見つかった拡張子の種類の数 (フォルダは数えません)</source>
        <translation>找到的扩展名类型数（不含文件夹）</translation>
    </message>
    <message>
        <source>見つかったファイルの数</source>
        <translation>找到的文件数</translation>
    </message>
    <message>
        <source>見つかったファイルの合計サイズ</source>
        <translation>找到的文件的总大小</translation>
    </message>
    <message>
        <source>次に集計したときに前回の結果をどうするか: 消去、追加、そのつど指定</source>
        <translation>下次汇总时如何处理上次的结果：清除、追加或每次询问</translation>
    </message>
    <message>
        <source>ツリーマップ(&amp;M)...</source>
        <translation>树状图(&amp;M)...</translation>
    </message>
</context>
<context>
    <name>CQuenlarkApp</name>
    <message>
        <source>設定ファイル「%1」を読み込めません。この回の設定は保存されません。</source>
        <translation>无法读取设置文件“%1”。本次运行的设置将不会保存。</translation>
    </message>
    <message>
        <source>設定ファイル「%1」に書き込めません。この回の設定は保存されません。</source>
        <translation>无法写入设置文件“%1”。本次运行的设置将不会保存。</translation>
    </message>
    <message>
        <source>ファイルを読み込めなくなったため、書き込みませんでした。</source>
        <translation>文件已无法读取，因此未写入。</translation>
    </message>
    <message>
        <source>この回の設定を設定ファイル「%1」に保存できませんでした。%2</source>
        <translation>本次运行的设置未能保存到设置文件“%1”。%2</translation>
    </message>
</context>
<context>
    <name>CQuenlarkView</name>
    <message>
        <source>集計結果</source>
        <translation>汇总结果</translation>
    </message>
</context>
<context>
    <name>CSetteiDlg</name>
    <message>
        <source>整数を入力してください。</source>
        <translation>请输入整数。</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>请输入 %1 到 %2 之间的整数。</translation>
    </message>
    <message>
        <source>設定 - %1</source>
        <translation>设置 - %1</translation>
    </message>
    <message>
        <source>二度目以降の集計</source>
        <translation>再次汇总时</translation>
    </message>
    <message>
        <source>前回の結果は消去(&amp;K)</source>
        <translation>清除上次的结果(&amp;K)</translation>
    </message>
    <message>
        <source>前回の結果に追加(&amp;A)</source>
        <translation>追加到上次的结果(&amp;A)</translation>
    </message>
    <message>
        <source>そのつど指定(&amp;D)</source>
        <translation>每次询问(&amp;D)</translation>
    </message>
    <message>
        <source>サブフォルダも集計(&amp;B)</source>
        <translation>包括子文件夹(&amp;B)</translation>
    </message>
    <message>
        <source>サイズの単位：</source>
        <translation>大小单位(&amp;U)：</translation>
    </message>
    <message>
        <source>（自動）</source>
        <translation>（自动）</translation>
    </message>
    <message>
        <source>「最近選択したフォルダ」の一覧</source>
        <translation>“最近选择的文件夹”最多显示</translation>
    </message>
    <message>
        <source>最近選択したフォルダを表示する数</source>
        <translation>显示的最近文件夹数</translation>
    </message>
    <message>
        <source>まで表示</source>
        <translation>项</translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation>清除(&amp;C)</translation>
    </message>
    <message>
        <source>常に手前に表示(&amp;V)</source>
        <translation>总在最前面(&amp;V)</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CStatsDlg</name>
    <message>
        <source>フォルダ</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>表示した種類と全種類</source>
        <translation>显示的类型和全部类型</translation>
    </message>
    <message>
        <source>割合の基準(B)</source>
        <translation>占比基准(B)</translation>
    </message>
    <message>
        <source>割合の基準(ファイル)</source>
        <translation>占比基准(文件)</translation>
    </message>
    <message>
        <source>ファイル数で比べる(&amp;C)</source>
        <translation>按文件数比较(&amp;C)</translation>
    </message>
    <message>
        <source>縦軸を対数にする(&amp;L)</source>
        <translation>纵轴使用对数刻度(&amp;L)</translation>
    </message>
    <message>
        <source>統計 - %1</source>
        <translation>统计 - %1</translation>
    </message>
    <message>
        <source>統計の表</source>
        <translation>统计表</translation>
    </message>
    <message>
        <source>統計のグラフ</source>
        <translation>统计图</translation>
    </message>
    <message>
        <source>PNGで保存(&amp;P)...</source>
        <translation>保存为 PNG(&amp;P)...</translation>
    </message>
    <message>
        <source>SVGで保存(&amp;S)...</source>
        <translation>保存为 SVG(&amp;S)...</translation>
    </message>
    <message>
        <source>表をCSVで保存(&amp;V)...</source>
        <translation>将表格保存为 CSV(&amp;V)...</translation>
    </message>
    <message>
        <source>印刷(&amp;R)...</source>
        <translation>打印(&amp;R)...</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>打印</translation>
    </message>
</context>
<context>
    <name>CZenkaiDlg</name>
    <message>
        <source>前回の集計結果が残っています</source>
        <translation>上次的汇总结果还在。要清除还是追加？按 Esc 键取消汇总。</translation>
    </message>
    <message>
        <source>消去(&amp;C)</source>
        <translation>清除(&amp;C)</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>追加(&amp;A)</translation>
    </message>
</context>
<context>
    <name>CountSteps</name>
    <message>
        <source>メモリが足りないため、集計を中止しました。集計結果は空になっています。</source>
        <translation>内存不足，汇总已中止。汇总结果为空。</translation>
    </message>
    <message>
        <source>エラーが発生したため、集計を最後まで行えませんでした。</source>
        <translation>发生错误，汇总未能完成。</translation>
    </message>
    <message numerus="yes">
        <source>%n 個のフォルダは、開けるファイルの数の上限に達したため開けませんでした。それらのフォルダの中身は集計されていません。</source>
        <translation>
            <numerusform>有 %n 个文件夹因达到可打开文件数的上限而无法打开，其中的内容未被汇总。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopChoosers</name>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG 图像 (*.svg)</translation>
    </message>
    <message>
        <source>フォルダの参照 - %1</source>
        <translation>浏览文件夹 - %1</translation>
    </message>
    <message>
        <source>フォルダを選択してください</source>
        <translation>请选择文件夹</translation>
    </message>
    <message>
        <source>フォルダ:</source>
        <translation>文件夹：</translation>
    </message>
    <message>
        <source>種類:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>另存为</translation>
    </message>
</context>
<context>
    <name>ExtMaiModel</name>
    <message>
        <source>名前</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>拡張子</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>フォルダ名</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>更新日時</source>
        <translation>修改日期</translation>
    </message>
</context>
<context>
    <name>InfoOptions</name>
    <message>
        <source>使い方: quenlark [Qtのオプション]... [パス]...
ファイルを拡張子ごとに集計するウィンドウを開きます。指定したパス (フォルダ
またはファイル) は、ウィンドウが表示されてからまとめて集計します。
  -h, --help     この説明を表示して終了します
      --version  バージョンを表示して終了します
Qtのオプション (-platform 名前、-style 名前、-reverse など) は Qt が受け取り、
パスとしては扱いません。-- のあとの語はすべてパスです。
ウィンドウを使わずに集計するには quenlark-count を使います。
</source>
        <translation>用法: quenlark [Qt选项]... [路径]...
打开一个按文件扩展名统计文件的窗口。给出的路径 (文件夹或文件) 会在窗口显示后
一并统计。
  -h, --help     显示此说明并退出
      --version  显示版本并退出
Qt 自己的选项 (-platform 名称、-style 名称、-reverse 等) 由 Qt 接收，不作为
路径。-- 之后的每个词都是路径。
不用窗口统计时，请使用 quenlark-count。
</translation>
    </message>
</context>
<context>
    <name>OwnedWindows</name>
    <message>
        <source>メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。</source>
        <translation>内存不足，无法显示详细信息。详细信息列表为空。</translation>
    </message>
</context>
<context>
    <name>PrintFile</name>
    <message>
        <source>「%1」には印刷できません。%2</source>
        <translation>无法打印到“%1”。%2</translation>
    </message>
</context>
<context>
    <name>ResultsPrinter</name>
    <message>
        <source>印刷を開始できませんでした。</source>
        <translation>无法开始打印。</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>印刷プレビュー</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>打印机设置</translation>
    </message>
</context>
<context>
    <name>SaveNameDialog</name>
    <message>
        <source>「%1」はシンボリックリンクです。
リンク先の「%2」を置き換えますか?</source>
        <translation>“%1”是符号链接。
要替换它指向的文件“%2”吗？</translation>
    </message>
    <message>
        <source>「%1」はシンボリックリンクです。
リンク先の「%2」に保存しますか?</source>
        <translation>“%1”是符号链接。
要保存到它指向的文件“%2”吗？</translation>
    </message>
</context>
<context>
    <name>SaveReport</name>
    <message>
        <source>シンボリックリンクが循環しています。</source>
        <translation>符号链接形成了循环。</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しています。</source>
        <translation>已达到磁盘配额上限。</translation>
    </message>
    <message>
        <source>ディスクが読み取り専用です。</source>
        <translation>磁盘是只读的。</translation>
    </message>
    <message>
        <source>そこに書き込む権限がありません。</source>
        <translation>没有写入该位置的权限。</translation>
    </message>
    <message>
        <source>システムがこの変更を許可していません。</source>
        <translation>系统不允许此更改。</translation>
    </message>
    <message>
        <source>保存先のフォルダがありません。</source>
        <translation>要保存到的文件夹不存在。</translation>
    </message>
    <message>
        <source>パスの途中にフォルダでなくファイルがあります。</source>
        <translation>路径中的某一部分是文件而不是文件夹。</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>已有同名的文件夹。</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>名称太长。</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました (入出力エラー)。</source>
        <translation>无法读写磁盘（输入/输出错误）。</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>文件太大。</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>打开的文件太多。</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>内存不足。</translation>
    </message>
    <message>
        <source>ファイルが使用中です。</source>
        <translation>文件正在使用中。</translation>
    </message>
    <message>
        <source>システムのエラーです (%1)。</source>
        <translation>系统报告了错误（%1）。</translation>
    </message>
    <message>
        <source>通常のファイルではありません (フォルダ、デバイスなど)。</source>
        <translation>这不是普通文件（而是文件夹、设备等）。</translation>
    </message>
    <message>
        <source>ファイルが読み取り専用です。</source>
        <translation>文件是只读的。</translation>
    </message>
    <message>
        <source>保存する内容を作れませんでした。</source>
        <translation>无法生成要保存的内容。</translation>
    </message>
    <message>
        <source>理由はわかりません。</source>
        <translation>原因不明。</translation>
    </message>
    <message>
        <source>集計結果を「%1」に保存できませんでした。%2</source>
        <translation>未能将汇总结果保存到“%1”。%2</translation>
    </message>
    <message>
        <source>詳細の一覧を「%1」に保存できませんでした。%2</source>
        <translation>未能将详细信息列表保存到“%1”。%2</translation>
    </message>
    <message>
        <source>統計を「%1」に保存できませんでした。%2</source>
        <translation>未能将统计保存到“%1”。%2</translation>
    </message>
    <message>
        <source>ツリーマップを「%1」に保存できませんでした。%2</source>
        <translation>未能将树状图保存到“%1”。%2</translation>
    </message>
</context>
<context>
    <name>StatsModel</name>
    <message>
        <source>%1(B)</source>
        <translation>%1(B)</translation>
    </message>
    <message>
        <source>拡張子</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>数</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>中央値</source>
        <translation>中位数</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>StatsPainter</name>
    <message>
        <source>拡張子ごとの合計サイズ</source>
        <translation>各扩展名的总大小</translation>
    </message>
    <message>
        <source>拡張子ごとのファイル数</source>
        <translation>各扩展名的文件数</translation>
    </message>
    <message>
        <source>表示する項目がありません</source>
        <translation>没有可显示的项目</translation>
    </message>
    <message numerus="yes">
        <source>その他 (%1 種類)</source>
        <translation>
            <numerusform>其他（%1 种）</numerusform>
        </translation>
    </message>
    <message>
        <source>ファイルサイズの分布 (対数目盛)</source>
        <translation>文件大小分布（对数刻度）</translation>
    </message>
    <message>
        <source>ファイルサイズの分布</source>
        <translation>文件大小分布</translation>
    </message>
    <message>
        <source>線: 10〜90%   箱: 25〜75%   縦線: 中央値   点: 99%</source>
        <translation>线：10–90%   箱：25–75%   竖线：中位数   点：99%</translation>
    </message>
    <message>
        <source>フォルダ: %1</source>
        <translation>文件夹：%1</translation>
    </message>
    <message numerus="yes">
        <source>全 %1 種類</source>
        <translation>
            <numerusform>全部 %1 种</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 種類中 %2 種類</source>
        <translation>
            <numerusform>%1 种中的 %2 种</numerusform>
        </translation>
    </message>
    <message>
        <source>割合の基準: 合計 %1</source>
        <translation>占比基准：共 %1</translation>
    </message>
    <message numerus="yes">
        <source>割合の基準: 合計 %1 ファイル</source>
        <translation>
            <numerusform>占比基准：共 %1 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: 0B のファイル %2 個</source>
        <translation>
            <numerusform>%1：%2 个 0B 的文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 以上 %3 未満 (%4〜%5 B) のファイル %6 個</source>
        <translation>
            <numerusform>%1：%6 个 %2 以上、不到 %3（%4–%5 B）的文件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Str</name>
    <message>
        <source>クエンラーク</source>
        <translation>Quenlark</translation>
    </message>
    <message numerus="yes">
        <source>%d種類</source>
        <translation>
            <numerusform>%d 种</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1ファイル</source>
        <translation>
            <numerusform>%1 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>消去</source>
        <translation>下次清除</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>下次追加</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>下次询问</translation>
    </message>
    <message>
        <source>000種類</source>
        <translation>000 种</translation>
    </message>
    <message>
        <source>000,000ファイル</source>
        <translation>000,000 个文件</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>下次清除</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>发生错误。</translation>
    </message>
</context>
<context>
    <name>TreemapCanvas</name>
    <message>
        <source>ツリーマップ</source>
        <translation>树状图</translation>
    </message>
    <message>
        <source>%1 の小さな項目  %2  主に %3</source>
        <translation>%1 中的小项目  %2  主要为 %3</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>ツリーマップを作っています...</source>
        <translation>正在生成树状图...</translation>
    </message>
    <message>
        <source>表示する結果がありません。フォルダを集計してください。</source>
        <translation>没有可显示的结果。请先汇总一个文件夹。</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>フォルダを開く(&amp;F)</source>
        <translation>打开文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>パスをコピー(&amp;C)</source>
        <translation>复制路径(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TreemapWindow</name>
    <message>
        <source>ツリーマップ - %1</source>
        <translation>树状图 - %1</translation>
    </message>
    <message>
        <source>ツリーマップ</source>
        <translation>树状图</translation>
    </message>
    <message>
        <source>上のフォルダへ(&amp;B)</source>
        <translation>上一级文件夹(&amp;B)</translation>
    </message>
    <message>
        <source>上のフォルダへ (Backspace, Alt+←)</source>
        <translation>转到上一级文件夹（Backspace、Alt+←）</translation>
    </message>
    <message>
        <source>PNGで保存(&amp;P)...</source>
        <translation>保存为 PNG(&amp;P)...</translation>
    </message>
    <message>
        <source>印刷(&amp;R)...</source>
        <translation>打印(&amp;R)...</translation>
    </message>
    <message>
        <source>集計したすべての項目</source>
        <translation>汇总的所有项目</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>打印</translation>
    </message>
</context>
<context>
    <name>UnreadNotice</name>
    <message numerus="yes">
        <source>%n 個のフォルダを読めませんでした (空として集計)</source>
        <translation>
            <numerusform>%n 个文件夹无法读取（按空文件夹计）</numerusform>
        </translation>
    </message>
    <message>
        <source>読めなかったフォルダとその理由を表示します</source>
        <translation>显示无法读取的文件夹及其原因</translation>
    </message>
    <message>
        <source>読めなかったフォルダ</source>
        <translation>无法读取的文件夹</translation>
    </message>
    <message>
        <source>次のフォルダは読めなかったため、中身のない空のフォルダとして集計しました。</source>
        <translation>以下文件夹无法读取，已按空文件夹计入。</translation>
    </message>
</context>
</TS>
