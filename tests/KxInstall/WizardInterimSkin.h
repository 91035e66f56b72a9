#pragma once
// Interim: the wizard's markup without images, until the product's skin lands.
const char kInterimSkin[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="700,420" caption="0,0,0,50" roundcorner="6,6">
<Font id="3" name="微软雅黑" size="14" />
<Font id="4" name="微软雅黑" size="15" />
<VerticalLayout name="verRoot" bkcolor="#FF203040">
<TabLayout name="tabInstall">
<VerticalLayout name="verroot0" virtualwnd="install0">
 <HorizontalLayout width="700" height="54"><Control />
  <Button name="minbtn" width="24" height="24" padding="0,11,11,0" bkcolor="#FF808080" />
  <Button name="closebtn" width="24" height="24" padding="0,11,21,0" bkcolor="#FFC04040" />
 </HorizontalLayout>
 <Button name="installBtn" float="true" pos="246,264,0,0" width="208" height="44" bkcolor="#FF2C7CCA" />
 <HorizontalLayout float="true" pos="0,352,0,0" width="700" height="68">
  <Option name="protocalOpt" float="true" pos="28,26,0,0" width="18" height="18" selected="true" bkcolor="#FFFFFFFF" />
  <Button name="kx_btn_protocal" float="true" pos="58,20,0,0" width="120" height="29" text="同意《用户协议》" font="3" textcolor="#00FFFFFF" align="left" />
  <Button name="customBtn" float="true" pos="579,18,0,0" width="101" height="32" text="自定义安装&gt;" font="3" textcolor="#00FFFFFF" />
 </HorizontalLayout>
</VerticalLayout>
<VerticalLayout name="verroot1" virtualwnd="install1" visible="false">
 <HorizontalLayout width="700" height="54">
  <Button name="gobackbtn" width="100" height="24" padding="22,10,0,0" text="返回" font="3" textcolor="#00FFFFFF" />
  <Control />
  <Button name="minbtn1" width="24" height="24" padding="0,11,8,0" bkcolor="#FF808080" />
  <Button name="closebtn1" width="24" height="24" padding="0,11,21,0" bkcolor="#FFC04040" />
 </HorizontalLayout>
 <Button name="installBtn1" float="true" pos="246,198,0,0" width="208" height="44" bkcolor="#FF2C7CCA" />
 <HorizontalLayout width="700" height="80">
  <Label width="73" height="29" padding="50,30,0,0" text="安装路径" font="3" textcolor="#00FFFFFF" />
  <HorizontalLayout width="520" height="40" padding="8,24,0,0" bkcolor="#FF405060">
   <Label name="pathLab" height="40" textpadding="10,0,0,0" text="dddd" font="4" textcolor="#00EEEEEE" />
   <Button name="modifyBtn" width="60" height="32" padding="0,4,4,0" text="修改" font="4" textcolor="#00FFFFFF" />
  </HorizontalLayout>
 </HorizontalLayout>
 <HorizontalLayout float="true" pos="0,352,0,0" width="700" height="68">
  <Option name="desktopShortCutOpt" float="true" pos="28,26,0,0" width="18" height="18" selected="true" bkcolor="#FFFFFFFF" />
  <Option name="addtaskbarOpt" float="true" pos="238,26,0,0" width="18" height="18" selected="true" bkcolor="#FFFFFFFF" />
 </HorizontalLayout>
</VerticalLayout>
<VerticalLayout name="verroot2" virtualwnd="install2" visible="false">
 <HorizontalLayout width="700" height="54"><Control />
  <Button name="minbtn2" width="24" height="24" padding="0,11,11,0" bkcolor="#FF808080" />
  <Button name="closebtn2" width="24" height="24" padding="0,11,21,0" bkcolor="#FFC04040" />
 </HorizontalLayout>
 <Progress name="installPrg" float="true" pos="55,342,0,0" width="594" height="14" min="0" max="100" value="50" bkcolor="#FF405060" />
 <Label name="installproglab" float="true" pos="52,367,0,0" width="232" height="21" text="正在安装，请不要关闭 40%" font="3" textcolor="#00EAEAEA" />
</VerticalLayout>
<VerticalLayout name="verroot3" virtualwnd="install3" visible="false">
 <HorizontalLayout width="700" height="54"><Control />
  <Button name="minbtn3" width="24" height="24" padding="0,11,11,0" bkcolor="#FF808080" />
  <Button name="closebtn3" width="24" height="24" padding="0,11,21,0" bkcolor="#FFC04040" />
 </HorizontalLayout>
 <Button name="completeBtn" float="true" pos="246,202,0,0" width="208" height="44" bkcolor="#FF2C7CCA" />
</VerticalLayout>
</TabLayout>
</VerticalLayout>
</Window>)";
